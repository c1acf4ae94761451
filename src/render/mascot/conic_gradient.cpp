#include "render/mascot/conic_gradient.h"

#include <cmath>
#include <numbers>

namespace kivo {

QConicalGradient conicGradient(const QPointF& centre, double startAngle, const QGradientStops& stops) {
    // Mirrored about the start direction: the angle negated and each location t taken as 1 − t.
    // Qt takes the angle in degrees within 0…360.
    double degrees = std::fmod(-startAngle * 180 / std::numbers::pi, 360.0);
    if (degrees < 0) degrees += 360;
    QConicalGradient gradient(centre, degrees);
    QGradientStops mirrored;
    mirrored.reserve(stops.size());
    for (auto stop = stops.crbegin(); stop != stops.crend(); ++stop) mirrored.append({1 - stop->first, stop->second});
    gradient.setStops(mirrored);
    return gradient;
}

} // namespace kivo

#pragma once

// Conic fills as the mascot's drawings describe them: a stop at location t lies at the angle 2πt
// past the start angle, turning from +x towards +y — clockwise on the y-down screen. Qt's conical
// gradient turns the other way (from +x towards −y), so every conic fill goes through here.

#include <QConicalGradient>
#include <QPointF>

namespace kivo {

// `startAngle` in radians from +x towards +y; `stops` at their locations in that sense, 0…1.
QConicalGradient conicGradient(const QPointF& centre, double startAngle, const QGradientStops& stops);

} // namespace kivo

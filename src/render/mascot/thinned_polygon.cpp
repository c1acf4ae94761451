#include "render/mascot/thinned_polygon.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kivo {

namespace {

// How far `p` lies from the segment from `a` to `b`.
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF along = b - a;
    const double length = QPointF::dotProduct(along, along);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, along) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * along;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

QPolygonF thinnedPolygon(const QPolygonF& polygon, double tolerance) {
    const qsizetype count = polygon.size();
    if (count <= 2) return polygon;
    std::vector<bool> kept(size_t(count), false);
    kept.front() = kept.back() = true;
    // Pieces still to look at, first and last point of each; a stack rather than recursion, since a
    // polygon may have thousands of points.
    std::vector<std::pair<qsizetype, qsizetype>> pieces{{0, count - 1}};
    while (!pieces.empty()) {
        const auto [first, last] = pieces.back();
        pieces.pop_back();
        double farthest = -1;
        qsizetype at = -1;
        for (qsizetype i = first + 1; i < last; ++i) {
            const double distance = distanceToSegment(polygon[i], polygon[first], polygon[last]);
            if (distance > farthest) {
                farthest = distance;
                at = i;
            }
        }
        if (at < 0 || farthest <= tolerance) continue;
        kept[size_t(at)] = true;
        pieces.push_back({first, at});
        pieces.push_back({at, last});
    }
    QPolygonF thinned;
    for (qsizetype i = 0; i < count; ++i) {
        if (kept[size_t(i)]) thinned << polygon[i];
    }
    return thinned;
}

} // namespace kivo

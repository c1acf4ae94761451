/*
 * Checks that thinning a polyline drops points that lie within a tolerance and keeps the rest. One
 * test gives small outlines with exact expected points; the other thins a finely flattened ellipse
 * and uses the distance helper to measure how far the original points end up from the result.
 */
#include "render/mascot/thinned_polygon.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace kivo;

namespace {

// How far `p` lies from the polyline `line`.
double distanceToPolyline(const QPointF& p, const QPolygonF& line) {
    double nearest = INFINITY;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i];
        const QPointF along = line[i + 1] - a;
        const double length = QPointF::dotProduct(along, along);
        // Clamping keeps the nearest point on the segment instead of on its endless line. A
        // segment of no length takes t = 0, which avoids dividing by zero.
        const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, along) / length, 0.0, 1.0) : 0.0;
        const QPointF q = a + t * along;
        nearest = std::min(nearest, std::hypot(p.x() - q.x(), p.y() - q.y()));
    }
    return nearest;
}

} // namespace

TEST(ThinnedPolygon, PointsOnALineGoAndCornersStay) {
    const QPolygonF square{{0, 0}, {1, 0}, {2, 0.001}, {3, 0}, {3, 1.5}, {3, 3}, {0, 3}, {0, 0}};
    // The point (2, 0.001) strays 0.001 from the bottom edge, so it goes at 0.01 but stays at
    // 0.0005.
    EXPECT_EQ(thinnedPolygon(square, 0.01), QPolygonF({{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}}));
    // Beyond the tolerance a point is kept.
    EXPECT_EQ(thinnedPolygon(square, 0.0005).size(), 6);
    // Too short to thin.
    const QPolygonF segment{{0, 0}, {5, 5}};
    EXPECT_EQ(thinnedPolygon(segment, 1), segment);
    EXPECT_TRUE(thinnedPolygon(QPolygonF(), 1).isEmpty());
}

TEST(ThinnedPolygon, AFinelyFlattenedCurveKeepsFewPointsAndNoneOfItsOwnStraysBeyondTheTolerance) {
    QPainterPath circle;
    circle.addEllipse(QPointF(50, 50), 40, 30);
    // Flattened far finer than the tolerance, as a stroke's round joins along short segments come out.
    const QPolygonF fine = circle.toSubpathPolygons(QTransform::fromScale(1024, 1024)).front();
    // Scaled back, so that the tolerance is in the ellipse's own units.
    const QPolygonF flat = QTransform::fromScale(1.0 / 1024, 1.0 / 1024).map(fine);
    constexpr double tolerance = 1.0 / 128;
    const QPolygonF thinned = thinnedPolygon(flat, tolerance);
    EXPECT_LT(thinned.size(), flat.size() / 2);
    EXPECT_EQ(thinned.front(), flat.front());
    EXPECT_EQ(thinned.back(), flat.back());
    double worst = 0;
    for (const QPointF& p : flat) worst = std::max(worst, distanceToPolyline(p, thinned));
    EXPECT_LE(worst, tolerance);
}

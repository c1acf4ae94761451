#pragma once

// A polyline with the points left out that lie within a tolerance of the line between the points
// kept around them (Douglas and Peucker's method). Stroked outlines come out of flattening with
// thousands of points a fraction of a pixel apart; rasterised on every frame, each costs as much as
// it would on a long edge.

#include <QPolygonF>

namespace kivo {

// `polygon` without the points that lie within `tolerance` of the segment joining the nearest kept
// points on either side; its first and last points are always kept, so a closed polygon stays
// closed. No point of the given one lies farther than `tolerance` from the result.
QPolygonF thinnedPolygon(const QPolygonF& polygon, double tolerance);

} // namespace kivo

/*
 * Builds each simple shape as a fresh QPainterPath, ready for a caller to fill, stroke or clip by.
 */
#include "render/painter_paths.h"

#include <QList>
#include <QPolygonF>

namespace kivo {

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath ellipse(const QRectF& rect) {
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // Joins the last point back to the first, so that a stroke draws that side too.
    path.closeSubpath();
    return path;
}

} // namespace kivo

#include "render/folder_pocket_shape.h"

namespace kivo {

QPainterPath folderPocketPath(QSizeF size) {
    const double w = size.width();
    const double h = size.height();
    QPainterPath path;
    path.moveTo(0, 0.1 * h);
    path.quadTo(0, 0, 0.07 * w, 0);
    path.lineTo(0.29 * w, 0);
    // The tab's slanted right edge, rounded where it leaves the top.
    path.quadTo(0.33 * w, 0, 0.35 * w, 0.045 * h);
    path.lineTo(0.42 * w, 0.11 * h);
    path.lineTo(0.93 * w, 0.11 * h);
    path.quadTo(w, 0.11 * h, w, 0.2 * h);
    path.lineTo(w, 0.91 * h);
    path.quadTo(w, h, 0.93 * w, h);
    path.lineTo(0.07 * w, h);
    path.quadTo(0, h, 0, 0.91 * h);
    path.closeSubpath();
    return path;
}

} // namespace kivo

#include "app/desktop/window_placement.h"

#include <algorithm>

namespace kivo {

QRect firstPlacement(QSize wanted, QSize minimum, const QRect& available) {
    const QSize room = available.size().shrunkBy(windowFrame);
    const QSize size(std::max(minimum.width(), std::min(wanted.width(), room.width())),
                     std::max(minimum.height(), std::min(wanted.height(), room.height())));
    // The frame's outer corner, centred where it fits and at the area's corner where it does not.
    const int x = available.x() + std::max(0, (room.width() - size.width()) / 2);
    const int y = available.y() + std::max(0, (room.height() - size.height()) / 2);
    return {QPoint(x + windowFrame.left(), y + windowFrame.top()), size};
}

} // namespace kivo

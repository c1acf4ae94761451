#include "app/shell/reshape_exposes.h"

namespace kivo {

namespace {

// An X server exposes a region of more rectangles than this as the one rectangle around it.
constexpr int listedRectangles = 25;

} // namespace

void ReshapeExposes::reshapedInFrame(const QRegion& uncovered) {
    uncovered_ = uncovered;
}

void ReshapeExposes::reshapedAlone() {
    uncovered_ = QRegion();
}

bool ReshapeExposes::settled(const QRect& rect, int following) {
    bool settles = false;
    if (!passingSeries_ && !rect.isEmpty()) {
        if ((QRegion(rect) - uncovered_).isEmpty()) {
            // Each uncovered pixel is exposed once: an expose of it that comes later has another cause.
            uncovered_ -= rect;
            settles = true;
        } else if (uncovered_.rectCount() > listedRectangles && uncovered_.boundingRect().contains(rect)) {
            // All of it at once; what else lies in the rectangle was shown and kept.
            uncovered_ = QRegion();
            settles = true;
        }
    }
    if (!settles) passingSeries_ = following > 0;
    return settles;
}

} // namespace kivo

#include "shell/reshape_exposes.h"

namespace kivo {

namespace {

// An X server exposes a region of more rectangles than this as the one rectangle around it.
constexpr int listedRectangles = 25;
// How many frames' reshapes their exposes may lag behind.
constexpr std::size_t framesInFlight = 4;

} // namespace

void ReshapeExposes::reshapedInFrame(const QRegion& uncovered) {
    uncovered_.push_back(uncovered);
    if (uncovered_.size() > framesInFlight) uncovered_.pop_front();
}

void ReshapeExposes::reshapedAlone() {
    uncovered_.clear();
}

bool ReshapeExposes::settled(const QRect& rect, int following) {
    bool settles = false;
    if (!passingSeries_ && !rect.isEmpty()) {
        QRegion outside(rect);
        for (const QRegion& region : uncovered_) outside -= region;
        if (outside.isEmpty()) {
            // Each uncovered pixel is exposed once: an expose of it that comes later has another cause.
            for (QRegion& region : uncovered_) region -= rect;
            settles = true;
        } else {
            // All of one frame's at once; what else lies in the rectangle was shown and kept.
            for (QRegion& region : uncovered_) {
                if (region.rectCount() > listedRectangles && region.boundingRect().contains(rect)) {
                    region = QRegion();
                    settles = true;
                    break;
                }
            }
        }
    }
    if (!settles) passingSeries_ = following > 0;
    return settles;
}

} // namespace kivo

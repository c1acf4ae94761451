/*
 * Measures each move from the press point rather than from the previous event, so a position
 * worked out for the window carries no accumulated error.
 */
#include "app/desktop/companion_drag.h"

#include <cstdlib>

namespace kivo {

void CompanionDrag::press(QPoint pointer, QPoint windowOrigin) {
    pressed_ = true;
    dragging_ = false;
    pointerStart_ = pointer;
    windowStart_ = windowOrigin;
}

std::optional<QPoint> CompanionDrag::move(QPoint pointer) {
    if (!pressed_) {
        return std::nullopt;
    }
    const QPoint moved = pointer - pointerStart_;
    // A move of (3, -3) is still a click and (4, 0) starts a drag; after that, coming back to (1,
    // 0) keeps moving the window.
    if (!dragging_ && std::abs(moved.x()) <= threshold && std::abs(moved.y()) <= threshold) {
        return std::nullopt;
    }
    dragging_ = true;
    return windowStart_ + moved;
}

CompanionDrag::Release CompanionDrag::release() {
    const Release outcome = !pressed_ ? Release::nothing : dragging_ ? Release::drop : Release::click;
    pressed_ = false;
    dragging_ = false;
    return outcome;
}

} // namespace kivo

/*
 * Computes the popover's top-left corner by choosing a side of the anchor first and clamping to
 * the free area afterwards.
 */
#include "app/desktop/popover_placement.h"

#include <algorithm>

namespace kivo {

namespace {
constexpr int gap = 6;

int clampInto(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}
} // namespace

QPoint popoverPosition(const QRect& anchor, const QSize& popover, const QRect& availableScreen) {
    const int right = availableScreen.x() + availableScreen.width() - popover.width() - gap;
    const int bottom = availableScreen.y() + availableScreen.height() - popover.height() - gap;
    const int left = availableScreen.x() + gap;
    const int top = availableScreen.y() + gap;
    const int x = anchor.center().x() - popover.width() / 2;
    const bool panelAtBottom = anchor.center().y() > availableScreen.center().y();
    // An anchor at y 0 with height 24 in the upper half gives 0 + 24 + 6 = 30.
    const int y = panelAtBottom ? anchor.y() - popover.height() - gap : anchor.y() + anchor.height() + gap;
    // For a popover too large for the area, right or bottom falls below left or top; the top-left
    // limit then wins.
    return {clampInto(x, left, std::max(left, right)), clampInto(y, top, std::max(top, bottom))};
}

} // namespace kivo

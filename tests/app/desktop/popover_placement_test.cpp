#include "app/desktop/popover_placement.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(PopoverPlacement, OpensAtTheTrayIconAndStaysOnTheScreen) {
    // A top panel 28 pixels high; an icon in it opens the popover just below the panel.
    const QRect screen(0, 28, 1920, 1052);
    const QSize popover(340, 500);
    struct Case {
        const char* what;
        QRect icon;
        QPoint expected;
    };
    const Case cases[] = {
        {"centred under an icon in the middle", QRect(1000, 2, 24, 24), QPoint(1011 - 170, 28 + 6)},
        {"kept inside at the right edge", QRect(1900, 2, 20, 20), QPoint(1920 - 340 - 6, 28 + 6)},
        {"kept inside at the left edge", QRect(0, 2, 20, 20), QPoint(6, 28 + 6)},
        {"over an icon in a bottom panel", QRect(1800, 1050, 24, 24), QPoint(1920 - 340 - 6, 1050 - 500 - 6)},
        {"beside the pointer in a top panel", QRect(1500, 14, 1, 1), QPoint(1500 - 170, 28 + 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(popoverPosition(c.icon, popover, screen), c.expected) << c.what;
    }
}

TEST(PopoverPlacement, OverABottomPanelItKeepsItsBottomEdgeAsItGrowsOrShrinks) {
    // A bottom panel 27 pixels high, clicked where the desktop gives no icon's place: at the pointer.
    const QRect screen(0, 0, 1400, 873);
    const QRect pointer(1200, 885, 1, 1);
    for (const int height : {420, 470, 520}) {
        const QPoint at = popoverPosition(pointer, QSize(340, height), screen);
        EXPECT_EQ(at.y() + height, 873 - 6) << height << ": just above the panel, not in the screen's corner";
        EXPECT_EQ(at.x(), 1200 - 170) << height << ": centred on the pointer";
    }
}

TEST(PopoverPlacement, APopoverLargerThanTheScreenStartsAtItsCorner) {
    EXPECT_EQ(popoverPosition(QRect(500, 0, 20, 20), QSize(900, 900), QRect(0, 0, 800, 600)), QPoint(6, 6));
}

} // namespace
} // namespace kivo

#include "app/desktop/window_placement.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(WindowPlacement, AWindowOpensWholeOnTheScreensFreeArea) {
    const QSize mainWindow(1100, 780);
    const QSize mainMinimum(780, 540);
    struct Case {
        const char* what;
        QSize wanted;
        QSize minimum;
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        // 1366 × 768 holds the width, not the height: the window gives up the frame's height and more.
        {"a laptop screen", mainWindow, mainMinimum, QRect(0, 0, 1366, 768), QRect(133, 32, 1100, 732)},
        {"a laptop screen under a top panel", mainWindow, mainMinimum, QRect(0, 27, 1366, 741),
         QRect(133, 59, 1100, 705)},
        {"a large screen keeps the asked size, centred", mainWindow, mainMinimum, QRect(0, 0, 1920, 1080),
         QRect(410, 164, 1100, 780)},
        {"a second screen to the right", mainWindow, mainMinimum, QRect(1920, 0, 1920, 1080),
         QRect(2330, 164, 1100, 780)},
        {"a small screen", mainWindow, mainMinimum, QRect(0, 0, 800, 600), QRect(4, 32, 792, 564)},
        // Never below the minimum: the title bar stays on the screen and the rest goes past the edge.
        {"a screen smaller than the minimum", mainWindow, mainMinimum, QRect(0, 0, 640, 480), QRect(4, 32, 780, 540)},
        {"the About window", QSize(280, 220), QSize(280, 220), QRect(0, 0, 1366, 768), QRect(543, 288, 280, 220)},
    };
    for (const Case& c : cases) {
        const QRect placed = firstPlacement(c.wanted, c.minimum, c.available);
        EXPECT_EQ(placed, c.expected) << c.what;
        const QRect framed = placed.marginsAdded(windowFrame);
        if (c.minimum.width() + 8 <= c.available.width() && c.minimum.height() + 36 <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(framed)) << c.what << ": the frame stays on the free area";
        }
    }
}

} // namespace
} // namespace kivo

/*
 * Checks how a QWindow's flags and state are reduced to the few facts the app asks about a window:
 * whether it is a panel, can become main, is visible or is minimized.
 */
#include "app/desktop/window_facts.h"

#include <QWindow>

#include <gtest/gtest.h>

using namespace kivo;

TEST(WindowFacts, ToolWindowsArePanelsAndWindowsWithoutFocusCannotBecomeMain) {
    const struct {
        Qt::WindowFlags flags;
        bool panel;
        bool canBecomeMain;
    } cases[] = {
        {Qt::Window, false, true},
        {Qt::Dialog, false, true},
        {Qt::Tool | Qt::FramelessWindowHint, true, false},
        {Qt::Popup, true, false},
        {Qt::ToolTip, true, false},
        {Qt::SplashScreen, true, false},
        {Qt::Window | Qt::WindowDoesNotAcceptFocus, false, false},
    };
    for (const auto& test : cases) {
        QWindow window;
        window.setFlags(test.flags);
        const WindowFacts facts = windowFacts(window);
        EXPECT_EQ(facts.panel, test.panel) << test.flags.toInt();
        EXPECT_EQ(facts.canBecomeMain, test.canBecomeMain) << test.flags.toInt();
        // The window was never shown.
        EXPECT_FALSE(facts.visible);
    }

    QWindow window;
    window.show();
    // Minimizing does not hide a window in Qt, so both facts hold at once.
    window.setWindowStates(Qt::WindowMinimized);
    EXPECT_TRUE(windowFacts(window).visible);
    EXPECT_TRUE(windowFacts(window).minimized);
}

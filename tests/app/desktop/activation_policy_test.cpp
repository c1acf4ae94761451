/*
 * Checks the two steps that lead from windows to an activation policy: windowFacts() reduces a
 * QWindow to four flags, and activationPolicyFor() decides from a list of such flags. The first
 * test gives hand-made facts to the decision, the second reads facts from real windows.
 */
#include "app/desktop/activation_policy.h"

#include <QWindow>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The other constants each differ from this one in a single flag, so a failing case points at that
// flag.
constexpr WindowFacts mainWindow{.visible = true, .minimized = false, .panel = false, .canBecomeMain = true};
constexpr WindowFacts minimizedWindow{.visible = true, .minimized = true, .panel = false, .canBecomeMain = true};
constexpr WindowFacts hiddenWindow{.visible = false, .minimized = false, .panel = false, .canBecomeMain = true};
constexpr WindowFacts panelWindow{.visible = true, .minimized = false, .panel = true, .canBecomeMain = true};
constexpr WindowFacts noMainWindow{.visible = true, .minimized = false, .panel = false, .canBecomeMain = false};

} // namespace

TEST(ActivationPolicy, RegularOnlyWhileAnOrdinaryWindowShowsOrHidingIsOff) {
    const struct {
        const char* name;
        std::vector<WindowFacts> windows;
        // The policy expected while hiding is on; with hiding off, every row expects regular.
        ActivationPolicy hiding;
    } cases[] = {
        {"no windows", {}, ActivationPolicy::accessory},
        {"a visible main window", {mainWindow}, ActivationPolicy::regular},
        {"a minimised window", {minimizedWindow}, ActivationPolicy::accessory},
        {"an invisible window", {hiddenWindow}, ActivationPolicy::accessory},
        {"only a panel", {panelWindow}, ActivationPolicy::accessory},
        {"a window that cannot become main", {noMainWindow}, ActivationPolicy::accessory},
        {"none counts", {panelWindow, minimizedWindow, hiddenWindow, noMainWindow}, ActivationPolicy::accessory},
        {"the last one counts", {panelWindow, minimizedWindow, mainWindow}, ActivationPolicy::regular},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(activationPolicyFor(true, test.windows), test.hiding) << test.name;
        EXPECT_EQ(activationPolicyFor(false, test.windows), ActivationPolicy::regular) << test.name;
    }
}

TEST(ActivationPolicy, ToolWindowsArePanelsAndWindowsWithoutFocusCannotBecomeMain) {
    // Qt's window types share bits (Qt::Dialog and Qt::Tool both contain Qt::Window), so the kind
    // must be read from the whole type. Only the last row is neither a panel nor able to become
    // main.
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
        EXPECT_FALSE(facts.visible);
    }

    QWindow window;
    window.show();
    // Qt still calls a minimised window visible, which is why the facts carry minimized as a flag
    // of its own.
    window.setWindowStates(Qt::WindowMinimized);
    EXPECT_TRUE(windowFacts(window).visible);
    EXPECT_TRUE(windowFacts(window).minimized);
}

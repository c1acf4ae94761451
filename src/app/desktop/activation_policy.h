#pragma once

#include <vector>

class QWindow;

namespace kivo {

// Whether the program shows itself as an ordinary application (regular) or only through the tray
// and its small windows (accessory).
enum class ActivationPolicy { regular, accessory };

// What the activation rule needs to know of one top-level window.
struct WindowFacts {
    bool visible = false;
    bool minimized = false;
    // One of the program's small floating windows (the tray popover, the desktop mascot) or a
    // transient popup, tooltip or splash: these never keep the program regular.
    bool panel = false;
    // An ordinary window or dialog that can take the keyboard focus.
    bool canBecomeMain = false;
};

// Regular while hiding is off, or while some window is visible, not minimised, not a panel and
// able to become the main window; accessory otherwise (also with no windows at all).
ActivationPolicy activationPolicyFor(bool hideDockWhenClosed, const std::vector<WindowFacts>& windows);

WindowFacts windowFacts(const QWindow& window);

} // namespace kivo

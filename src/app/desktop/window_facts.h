#pragma once

class QWindow;

namespace kivo {

// What the program needs to know of one top-level window to tell its ordinary windows from the rest.
struct WindowFacts {
    bool visible = false;
    bool minimized = false;
    // One of the program's small floating windows (the tray popover, the desktop mascot) or a
    // transient popup, tooltip or splash: these never count as a window the program shows.
    bool panel = false;
    // An ordinary window or dialog that can take the keyboard focus.
    bool canBecomeMain = false;
};

WindowFacts windowFacts(const QWindow& window);

} // namespace kivo

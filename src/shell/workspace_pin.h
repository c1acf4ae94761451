#pragma once

class QWindow;

namespace kivo {

// Keeps a window (the desktop mascot) on every workspace and out of the taskbar and pager on X11,
// also under XWayland; call it before the window is first shown. Other platforms (the offscreen one
// of the tests) leave the window as it is.
void pinToEveryWorkspace(QWindow& window);

} // namespace kivo

#pragma once

class QWindow;

namespace kivo {

// Keeps a window (the desktop mascot) on every workspace and out of the taskbar and pager on X11,
// also under XWayland; call it before the window is first shown. Without a compositor a transparent
// window would show as a black square, so the window is then cut to the round shape of its content.
// Other platforms (the offscreen one of the tests) leave the window as it is.
void pinToEveryWorkspace(QWindow& window);

// Whether an X11 compositor is running: someone owns a _NET_WM_CM_S<screen> selection.
bool x11Compositing();

} // namespace kivo

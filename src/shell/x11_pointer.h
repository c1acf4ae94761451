#pragma once

#include "ui/support/screen_pointer.h"

namespace kivo {

// The pointer's position on an X11 display without waiting for the server: each call collects the
// answer to the question the call before it sent, and sends the next one. QCursor::pos() waits for
// a round trip to the server, which the avatars would pay sixty times a second; their position is at
// most a frame old instead. Empty off X11 (the offscreen platform of the tests, Wayland).
ScreenPointer::Source x11PointerSource();

} // namespace kivo

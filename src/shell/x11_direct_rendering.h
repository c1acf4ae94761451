#pragma once

namespace kivo {

// Whether the X server the program shows on lets OpenGL draw on a graphics card: it offers DRI3 or
// DRI2. Without either, as under Xvfb or a VNC server, Mesa can only draw with the processor, which
// the program then knows without loading a driver to ask. True off X11, where nothing is known.
bool x11OffersDirectRendering();

} // namespace kivo

#pragma once

class QWindow;

namespace kivo {

// Shows the window restored from the taskbar, in front of the others and focused.
void bringForward(QWindow& window);

} // namespace kivo

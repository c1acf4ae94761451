#include "app/desktop/bring_forward.h"

#include <QWindow>

namespace kivo {

void bringForward(QWindow& window) {
    // The window's size and state are the user's: only a minimised window has its state changed, and
    // only by that flag. Setting the state a shown window already has is no harmless repeat: the
    // window system may take it as a request for a normal window, and a maximised one shrank back to
    // its first size at a click on the desktop mascot.
    if (window.windowStates().testFlag(Qt::WindowMinimized)) {
        window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    }
    if (!window.isVisible()) {
        window.show();
    }
    window.raise();
    window.requestActivate();
}

} // namespace kivo

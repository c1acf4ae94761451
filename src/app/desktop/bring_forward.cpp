#include "app/desktop/bring_forward.h"

#include <QWindow>

namespace kivo {

void bringForward(QWindow& window) {
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.requestActivate();
}

} // namespace kivo

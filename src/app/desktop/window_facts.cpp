#include "app/desktop/window_facts.h"

#include <QWindow>

namespace kivo {

WindowFacts windowFacts(const QWindow& window) {
    // The popover and the desktop mascot are frameless tool windows kept out of the taskbar; menus,
    // tooltips and splash screens are transient in the same way.
    const Qt::WindowType type = window.type();
    const bool panel =
        type == Qt::Tool || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Drawer;
    const bool ordinary = type == Qt::Window || type == Qt::Dialog;
    return {
        .visible = window.isVisible(),
        .minimized = window.windowStates().testFlag(Qt::WindowMinimized),
        .panel = panel,
        .canBecomeMain = ordinary && !window.flags().testFlag(Qt::WindowDoesNotAcceptFocus),
    };
}

} // namespace kivo

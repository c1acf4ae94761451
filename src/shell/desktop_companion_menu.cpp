#include "shell/desktop_companion_menu.h"

#include "app/desktop/desktop_objects.h"

#include <QKeySequence>
#include <QMenu>

namespace kivo {

// Builds the mascot's popup menu and ties its items to the companion, the background mode, the
// notifications and `quit`. The caller owns the menu and has to keep it alive while it is open.
// The items hold pointers into `desktop`, which must therefore outlive the menu.
std::unique_ptr<QMenu> makeDesktopCompanionMenu(DesktopObjects& desktop, void (*quit)()) {
    auto menu = std::make_unique<QMenu>();
    menu->setTitle(QStringLiteral("Kivo Companion")); // Untranslated: a popup menu shows no title.
    DesktopCompanionController* controller = &desktop.companion;
    BackgroundMode* backgroundMode = &desktop.backgroundMode;
    Notifications* notifications = &desktop.notifications;
    menu->addAction(QStringLiteral("Mở Kivo"), controller, [controller] { controller->handleClick(); });
    // Opens the window, then asks for the page by signal, which KivoApp connects to
    // openMainWindow().
    menu->addAction(QStringLiteral("Chọn linh vật khác…"), controller, [controller, notifications] {
        controller->openKivoWindow();
        Q_EMIT notifications->kivoNavigatePage(QStringLiteral("Companion"));
    });
    menu->addSeparator();
    // Flips the setting as it stands at the click, not as it was when the menu was built.
    QAction* hideDockItem = menu->addAction(companionBackgroundModeTitle, backgroundMode, [backgroundMode] {
        backgroundMode->setHideDockWhenClosed(!backgroundMode->hideDockWhenClosed());
    });
    hideDockItem->setCheckable(true);
    hideDockItem->setChecked(backgroundMode->hideDockWhenClosed());
    menu->addAction(QStringLiteral("Đưa về góc màn hình"), controller, [controller] { controller->resetPosition(); });
    menu->addAction(QStringLiteral("Ẩn linh vật này"), controller, [controller] { controller->setEnabled(false); });
    menu->addSeparator();
    // With the menu as context object, the connection ends when the menu is destroyed.
    QAction* quitAction = menu->addAction(QStringLiteral("Thoát Kivo"), menu.get(), [quit] { quit(); });
    quitAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    return menu;
}

} // namespace kivo

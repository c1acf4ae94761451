#pragma once

#include "app/desktop/shell_requests.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QQmlEngine;
class QSystemTrayIcon;

namespace kivo {

class KivoViewModel;
class TrayHostWatch;
class DesktopObjects;

// The application's windows around the one view model: the main window "details", the tray icon
// with its popover and menu, the settings and about windows and the desktop mascot. Closing the last
// window keeps the program running in the background. The tray icon is made whatever the desktop
// offers at start and docks as soon as a tray comes. When nothing of the program would be left on the
// screen (no tray, the mascot off), however the last window went (the main window, a sheet left open
// over it, the settings), it says once how to come back: a second launch brings the main window up.
// The user chose to hide the mascot, and a close that kept the window open would not be one; being
// told is what leaves both choices theirs.
class KivoApp : public QObject {
    Q_OBJECT

public:
    // The windows are loaded in the QML engine `qml`; each is handed the view model and the objects of `desktop` it
    // shows.
    KivoApp(KivoViewModel& model, QQmlEngine& qml, DesktopObjects& desktop, QObject* parent = nullptr);
    ~KivoApp() override;

    // How the program comes up: with its main window, or in the background, as it is once the main
    // window has been closed (the tray and the desktop mascot open it).
    enum class Start { withMainWindow, inBackground };

    // Loads the main window and shows it unless starting in the background, the tray icon and, when
    // it is on, the desktop mascot. False when the main window could not be loaded.
    bool start(Start how = Start::withMainWindow);

    // The tray's picture, made once.
    static const QIcon& menuIcon();

    QQuickWindow* mainWindow() const { return details_; }
    // The tray's popover, the settings and the about window, each made the first time it is asked
    // for; none when it could not be loaded.
    QQuickWindow* popover();
    QQuickWindow* settingsWindow();
    QQuickWindow* aboutWindow();
    QMenu* companionMenu() const { return companionMenu_.get(); }

    // The clock of the popover's same-click window: the steady one unless a test sets another.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock now) { now_ = std::move(now); }
    // How long the program waits for a tray before it counts as gone: after a background start (at
    // login the panel may come after the program) and when the tray goes (a panel that restarts).
    void setTrayPatience(std::chrono::milliseconds patience) { trayPatience_ = patience; }

    QSystemTrayIcon* trayIcon() const { return tray_.get(); }
    QMenu* trayMenu() const { return trayMenu_.get(); }
    // The notice that says how to come back, once it has been shown.
    QQuickWindow* backgroundNotice() const { return notice_; }

protected:
    // Every window of the program that hides may have been the last one shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    // Shows the main window on `page` (a page's raw value), in front and focused.
    void openMainWindow(const QString& page);
    void openSettings();
    void showAbout();
    void togglePopover();
    void toggleCompanion();

private:
    // Sets a window that is not shown at the first place and size its screen holds (firstPlacement).
    static void placeOnItsScreen(QWindow& window);
    QQuickWindow* load(const char* file, const QVariantMap& properties);
    // `window`, loaded from `file` the first time it is asked for; it reopens where the user left it.
    QQuickWindow* madeOnce(QPointer<QQuickWindow>& window, const char* file, const QVariantMap& properties);
    // Shows a made window in front and focused, in the middle of its screen when it was not shown.
    static void openCentred(QQuickWindow* window);
    // The window reopens where the user left it.
    void keepPlace(QWindow* window);
    // Shows the tray icon again for a tray that came; makes it the first time.
    void showTrayIcon();
    bool trayIconShown() const;
    // Whether the user can see a way back: an ordinary window, the tray icon or the desktop mascot.
    bool reachable() const;
    // Tells how to come back when nothing of the program shows, once; now or after the patience.
    void keepAWayBack();
    void keepAWayBackOnceTheTrayHadTime();
    void placePopover();

    KivoViewModel& model_;
    QQmlEngine& qml_;
    DesktopObjects& desktop_;
    // What the windows ask of the program; every window that asks is handed this one.
    ShellRequests requests_;
    QPointer<QQuickWindow> details_;
    QPointer<QQuickWindow> popover_;
    QPointer<QQuickWindow> settings_;
    QPointer<QQuickWindow> about_;
    // When the popover last went away: a click on the tray icon takes the focus from it first, and
    // that click is meant to close it, not to open it again.
    std::optional<std::chrono::steady_clock::time_point> popoverClosed_;
    Clock now_ = [] { return std::chrono::steady_clock::now(); };
    // What the popover opened beside: the tray icon, or the pointer where the desktop does not say.
    QRect popoverAnchor_;
    std::chrono::milliseconds trayPatience_{10'000};
    QTimer trayWait_;
    QPointer<QQuickWindow> notice_;
    bool toldHowToComeBack_ = false;
    std::unique_ptr<TrayHostWatch> trayHosts_;
    std::unique_ptr<QMenu> trayMenu_;
    // The mascot's menu of the last right click.
    std::unique_ptr<QMenu> companionMenu_;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

} // namespace kivo

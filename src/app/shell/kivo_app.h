#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QQmlEngine;
class QSystemTrayIcon;

namespace kivo {

class KivoViewModel;
struct DesktopObjects;

// The application's windows around the one view model: the main window "details", the tray icon
// with its popover and menu, the settings and about windows and the desktop mascot. Closing the last
// window keeps the program running while the tray or the desktop mascot can bring it back; with
// neither (no tray host, mascot off) it ends the program, which could never be reached again.
class KivoApp : public QObject {
    Q_OBJECT

public:
    // The windows are loaded in `engine`, which is handed `desktop` for their singletons.
    KivoApp(KivoViewModel& model, QQmlEngine& engine, DesktopObjects& desktop, QObject* parent = nullptr);
    ~KivoApp() override;

    // How the program comes up: with its main window, or in the background, as it is once the main
    // window has been closed (the tray and the desktop mascot open it).
    enum class Start { withMainWindow, inBackground };

    // Loads the windows, shows the main window unless starting in the background, the tray icon and,
    // when it is on, the desktop mascot. False when the interface could not be loaded.
    bool start(Start how = Start::withMainWindow);

    // The tray's picture, made once.
    static const QIcon& menuIcon();

    QQuickWindow* mainWindow() const { return details_; }
    QQuickWindow* popover() const { return popover_; }
    QMenu* companionMenu() const { return companionMenu_.get(); }

    // The clock of the popover's same-click window: the steady one unless a test sets another.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock now) { now_ = std::move(now); }

public Q_SLOTS:
    // Shows the main window on `page` (a page's raw value), in front and focused.
    void openMainWindow(const QString& page);
    void openSettings();
    void showAbout();
    void togglePopover();
    void toggleCompanion();

private:
    QQuickWindow* load(const char* file, const QVariantMap& properties);
    void watchClosing(QWindow* window);
    void quitWhenUnreachable();

    KivoViewModel& model_;
    QQmlEngine& engine_;
    DesktopObjects& desktop_;
    QPointer<QQuickWindow> details_;
    QPointer<QQuickWindow> popover_;
    QPointer<QQuickWindow> settings_;
    QPointer<QQuickWindow> about_;
    // When the popover last went away: a click on the tray icon takes the focus from it first, and
    // that click is meant to close it, not to open it again.
    std::optional<std::chrono::steady_clock::time_point> popoverClosed_;
    Clock now_ = [] { return std::chrono::steady_clock::now(); };
    std::unique_ptr<QMenu> trayMenu_;
    // The mascot's menu of the last right click.
    std::unique_ptr<QMenu> companionMenu_;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

} // namespace kivo

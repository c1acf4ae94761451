#include "shell/kivo_app.h"

#include "app/desktop/bring_forward.h"
#include "app/desktop/desktop_objects.h"
#include "app/desktop/popover_placement.h"
#include "app/desktop/window_facts.h"
#include "app/desktop/window_placement.h"
#include "app/view_model/kivo_view_model.h"
#include "shell/desktop_companion_menu.h"
#include "shell/silhouette_mask.h"
#include "shell/tray_host_watch.h"
#include "shell/workspace_pin.h"
#include "ui/support/view_picture_provider.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>

namespace kivo {

KivoApp::KivoApp(KivoViewModel& model, QQmlEngine& qml, DesktopObjects& desktop, QObject* parent)
    : QObject(parent), model_(model), qml_(qml), desktop_(desktop) {}

KivoApp::~KivoApp() {
    // A window gone before its first frame leaves the pictures drawn where they are asked for.
    ViewPictureProvider::drawAside(false);
    // The windows go before the view model they show.
    for (QQuickWindow* window : {details_.data(), popover_.data(), settings_.data(), about_.data(), notice_.data()}) {
        delete window;
    }
}

const QIcon& KivoApp::menuIcon() {
    static const QIcon icon = [] {
        QIcon loaded(QStringLiteral(":/Kivo/assets/MenuBarIcon.svg"));
        if (loaded.isNull()) {
            QPixmap empty(20, 20);
            empty.fill(Qt::transparent);
            loaded = QIcon(empty);
        }
        return loaded;
    }();
    return icon;
}

void KivoApp::placeOnItsScreen(QWindow& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        window.setGeometry(firstPlacement(window.size(), window.minimumSize(), screen->availableGeometry()));
    }
}

QQuickWindow* KivoApp::load(const char* file, const QVariantMap& properties) {
    QQmlComponent component(&qml_, QUrl(QStringLiteral("qrc:/Kivo/") + QLatin1String(file)));
    QObject* object = component.createWithInitialProperties(properties);
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        // A window missing what it shows (a required property not given) is the program's own fault.
        qWarning().noquote() << component.errorString();
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    return window;
}

bool KivoApp::start(Start how) {
    // Each window is handed the view model and the desktop objects it shows, and the requests it
    // raises. Only the main window is made now: the others are made the first time they open, so
    // that the start makes only what the user sees.
    QVariantMap mainWindowProperties{
        {QStringLiteral("viewModel"), QVariant::fromValue(&model_)},
        {QStringLiteral("defaults"), QVariant::fromValue(&desktop_.defaults)},
        {QStringLiteral("notifications"), QVariant::fromValue(&desktop_.notifications)},
        {QStringLiteral("backgroundMode"), QVariant::fromValue(&desktop_.backgroundMode)},
        {QStringLiteral("desktopCompanion"), QVariant::fromValue(&desktop_.companion)},
        {QStringLiteral("shell"), QVariant::fromValue(&requests_)},
    };
    // The main window is made hidden and placed on its screen before it shows; in the background it
    // waits to be opened.
    mainWindowProperties.insert(QStringLiteral("visible"), false);
    // Shown at once, its files are scanned as the engine starts, while the windows are made.
    if (how != Start::inBackground) {
        model_.scanAtStart();
        mainWindowProperties.insert(QStringLiteral("firstShowingScanned"), true);
    }
    // Shown at once, the window's pictures are drawn beside its making until its first frame.
    const bool shownAtOnce = how != Start::inBackground;
    ViewPictureProvider::drawAside(shownAtOnce);
    details_ = load("window/DetailsWindow.qml", mainWindowProperties);
    if (!details_) {
        ViewPictureProvider::drawAside(false);
        return false;
    }
    placeOnItsScreen(*details_);
    if (shownAtOnce) {
        connect(
            details_, &QQuickWindow::frameSwapped, this, [] { ViewPictureProvider::drawAside(false); },
            Qt::SingleShotConnection);
        details_->show();
    }

    connect(&requests_, &ShellRequests::settingsRequested, this, &KivoApp::openSettings);
    connect(&requests_, &ShellRequests::quitRequested, qApp, &QCoreApplication::quit);
    connect(&requests_, &ShellRequests::pageRequested, this, &KivoApp::openMainWindow);
    connect(&requests_, &ShellRequests::aboutRequested, this, &KivoApp::showAbout);
    connect(&requests_, &ShellRequests::companionToggled, this, &KivoApp::toggleCompanion);

    trayMenu_ = std::make_unique<QMenu>();
    trayMenu_->addAction(QStringLiteral("Mở Kivo"), &desktop_.companion, &DesktopCompanionController::openKivoWindow);
    trayMenu_->addAction(QStringLiteral("Cài đặt…"), this, &KivoApp::openSettings);
    trayMenu_->addSeparator();
    trayMenu_->addAction(QStringLiteral("Thoát"), qApp, &QCoreApplication::quit);

    trayWait_.setSingleShot(true);
    connect(&trayWait_, &QTimer::timeout, this, &KivoApp::keepAWayBack);
    trayHosts_ = std::make_unique<TrayHostWatch>();
    connect(trayHosts_.get(), &TrayHostWatch::trayAppeared, this, &KivoApp::showTrayIcon);
    connect(trayHosts_.get(), &TrayHostWatch::presentChanged, this, [this](bool present) {
        if (!present) {
            keepAWayBackOnceTheTrayHadTime();
        }
    });
    if (trayHosts_->present()) {
        showTrayIcon();
    }

    desktop_.companion.setPanelFactory([this]() -> QWindow* {
        QQuickWindow* panel = load("companion/DesktopCompanionPanel.qml",
                                   {{QStringLiteral("controller"), QVariant::fromValue(&desktop_.companion)},
                                    {QStringLiteral("defaults"), QVariant::fromValue(&desktop_.defaults)}});
        if (panel) {
            static_cast<QObject*>(panel)->setParent(this);
            pinToEveryWorkspace(*panel);
            new SilhouetteMask(*panel);
        }
        return panel;
    });
    connect(&desktop_.companion, &DesktopCompanionController::menuRequested, this, [this](QPoint pointer) {
        companionMenu_ = makeDesktopCompanionMenu(desktop_, [] { QCoreApplication::quit(); });
        companionMenu_->popup(pointer);
    });
    connect(&desktop_.notifications, &Notifications::kivoNavigatePage, this, &KivoApp::openMainWindow);
    desktop_.companion.setup();
    desktop_.backgroundMode.setup();

    QGuiApplication::setQuitOnLastWindowClosed(false);
    keepPlace(details_);
    // The windows the pages make (sheets, alerts, panels) are not known here: every window's hiding
    // is seen.
    qApp->installEventFilter(this);
    connect(&desktop_.companion, &DesktopCompanionController::isShowingChanged, this, &KivoApp::keepAWayBack);
    if (how == Start::withMainWindow) {
        details_->show();
    } else {
        keepAWayBackOnceTheTrayHadTime();
    }
    return true;
}

QQuickWindow* KivoApp::popover() {
    if (!popover_) {
        popover_ = load("shell/MenuPopoverWindow.qml",
                        {{QStringLiteral("viewModel"), QVariant::fromValue(&model_)},
                         {QStringLiteral("defaults"), QVariant::fromValue(&desktop_.defaults)},
                         {QStringLiteral("desktopCompanion"), QVariant::fromValue(&desktop_.companion)},
                         {QStringLiteral("shell"), QVariant::fromValue(&requests_)}});
        if (popover_) {
            connect(popover_, &QWindow::visibleChanged, this, [this](bool visible) {
                if (!visible) {
                    popoverClosed_ = now_();
                }
            });
            // The popover follows its content's size from the place it opened at.
            connect(popover_, &QWindow::widthChanged, this, &KivoApp::placePopover);
            connect(popover_, &QWindow::heightChanged, this, &KivoApp::placePopover);
        }
    }
    return popover_;
}

QQuickWindow* KivoApp::settingsWindow() {
    return madeOnce(settings_, "shell/SettingsWindow.qml",
                    {{QStringLiteral("viewModel"), QVariant::fromValue(&model_)},
                     {QStringLiteral("defaults"), QVariant::fromValue(&desktop_.defaults)},
                     {QStringLiteral("backgroundMode"), QVariant::fromValue(&desktop_.backgroundMode)}});
}

QQuickWindow* KivoApp::aboutWindow() {
    return madeOnce(about_, "shell/AboutWindow.qml", {});
}

QQuickWindow* KivoApp::madeOnce(QPointer<QQuickWindow>& window, const char* file, const QVariantMap& properties) {
    if (!window) {
        window = load(file, properties);
        if (window) {
            keepPlace(window);
        }
    }
    return window;
}

void KivoApp::keepPlace(QWindow* window) {
    connect(window, &QWindow::visibleChanged, this, [window](bool visible) {
        if (!visible) {
            // The window manager places a window that is shown again as it places a new one, unless
            // the program says where: it reopens where the user left it.
            window->setPosition(window->position());
        }
    });
}

bool KivoApp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWindowType()) {
        // Once the window has finished closing.
        QTimer::singleShot(0, this, &KivoApp::keepAWayBack);
    }
    return QObject::eventFilter(watched, event);
}

void KivoApp::showTrayIcon() {
    if (!tray_) {
        // Made only once a tray is there: Qt chooses between a StatusNotifierItem and an XEmbed icon
        // once in a process, when it makes its first icon, and with no tray it would choose the
        // latter for good.
        tray_ = std::make_unique<QSystemTrayIcon>(menuIcon());
        tray_->setToolTip(QStringLiteral("Kivo"));
        tray_->setContextMenu(trayMenu_.get());
        connect(tray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) {
                togglePopover();
            }
        });
    }
    // Qt docks an icon only in a tray that is there when the icon is shown.
    tray_->hide();
    tray_->show();
    trayWait_.stop();
}

bool KivoApp::trayIconShown() const {
    // Asked of Qt only once the icon exists: the question settles Qt's choice of tray as making
    // the icon does.
    return tray_ && trayHosts_->present() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool KivoApp::reachable() const {
    if (trayIconShown() || desktop_.companion.isShowing()) {
        return true;
    }
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [](const QWindow* window) {
        const WindowFacts facts = windowFacts(*window);
        return facts.visible && !facts.panel;
    });
}

void KivoApp::keepAWayBack() {
    if (toldHowToComeBack_ || reachable()) {
        return;
    }
    toldHowToComeBack_ = true;
    notice_ = load("shell/BackgroundNotice.qml",
                   {{QStringLiteral("desktopCompanion"), QVariant::fromValue(&desktop_.companion)},
                    {QStringLiteral("shell"), QVariant::fromValue(&requests_)}});
    if (!notice_) {
        return;
    }
    keepPlace(notice_);
    bringForward(*notice_);
}

void KivoApp::keepAWayBackOnceTheTrayHadTime() {
    if (!reachable()) {
        trayWait_.start(trayPatience_);
    }
}

void KivoApp::openMainWindow(const QString& page) {
    model_.navigation()->setPageName(page);
    bringForward(*details_);
}

void KivoApp::openSettings() {
    openCentred(settingsWindow());
}

void KivoApp::showAbout() {
    openCentred(aboutWindow());
}

void KivoApp::openCentred(QQuickWindow* window) {
    if (!window) {
        return;
    }
    // Each time it opens, in the middle of its screen: left to the window manager it opened in a
    // corner.
    if (!window->isVisible()) {
        placeOnItsScreen(*window);
    }
    bringForward(*window);
}

void KivoApp::toggleCompanion() {
    desktop_.companion.toggle();
}

void KivoApp::togglePopover() {
    constexpr std::chrono::milliseconds sameClick{300};
    if (!popover()) {
        return;
    }
    if (popover_->isVisible()) {
        popover_->hide();
        return;
    }
    if (popoverClosed_ && now_() - *popoverClosed_ < sameClick) {
        return;
    }
    const QRect icon = tray_ ? tray_->geometry() : QRect();
    // A StatusNotifierItem tray does not say where its icon is; the user just clicked it.
    popoverAnchor_ = icon.isValid() ? icon : QRect(QCursor::pos(), QSize(1, 1));
    placePopover();
    bringForward(*popover_);
}

void KivoApp::placePopover() {
    if (popoverAnchor_.isNull()) {
        return;
    }
    const QScreen* screen = QGuiApplication::screenAt(popoverAnchor_.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QSize size(popover_->width(), popover_->height());
    popover_->setPosition(
        popoverPosition(popoverAnchor_, size, screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800)));
}

} // namespace kivo

#include "moc_kivo_app.cpp"

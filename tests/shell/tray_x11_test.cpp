#include "app/desktop/popover_placement.h"
#include "shell/kivo_app.h"
#include "shell/x11_atom.h"

#include "app_parts.h"
#include "x11_test.h"

#include "support/wait_for.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>
#include <QSemaphore>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>

// Run by ctest on a display of their own (tray_xembed_x11, tray_status_notifier_x11), each suite in
// a process of its own: Qt settles on one kind of tray icon per process. Elsewhere skipped.
namespace kivo {
namespace {

// An XEmbed tray as far as a program can tell: a window of a connection of its own that owns the
// screen's _NET_SYSTEM_TRAY_S0 selection and announces it, as a panel's tray does when it starts.
// It docks nothing; it notes the icons that ask to be docked.
class StandInXEmbedTray {
public:
    StandInXEmbedTray() : connection_(xcb_connect(nullptr, nullptr)) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t selection = x11Atom(connection_, "_NET_SYSTEM_TRAY_S0");
        opcode_ = x11Atom(connection_, "_NET_SYSTEM_TRAY_OPCODE");
        xcb_set_selection_owner(connection_, window_, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen->root;
        manager.type = x11Atom(connection_, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = window_;
        xcb_send_event(connection_, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&manager));
        xcb_flush(connection_);
    }
    ~StandInXEmbedTray() {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
        xcb_disconnect(connection_);
    }

    // How many icons have asked to be docked so far.
    int dockRequests() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                // SYSTEM_TRAY_REQUEST_DOCK is opcode 0.
                if (message->type == opcode_ && message->data.data32[1] == 0) ++docked_;
            }
            std::free(event);
        }
        return docked_;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
    xcb_atom_t opcode_ = 0;
    int docked_ = 0;
};

// The StatusNotifierItem watcher a panel runs, with a host registered: it notes the items that
// register with it.
class StandInStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)

public:
    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredItems() const {
        const QMutexLocker locked(&mutex_);
        return items_;
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service) {
        {
            const QMutexLocker locked(&mutex_);
            items_ << service;
        }
        Q_EMIT StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString&) {}

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex mutex_;
    QStringList items_;
};

// The watcher on a connection and a thread of its own, as a panel is another process: Qt asks it
// questions and waits for the answers on the program's thread.
class WatcherThread : public QThread {
public:
    WatcherThread() {
        start();
        started_.acquire();
    }
    ~WatcherThread() override { stop(); }

    QStringList registeredItems() const {
        const StandInStatusNotifierWatcher* watcher = watcher_.load();
        return watcher ? watcher->registeredItems() : QStringList();
    }
    // The panel quits: the service goes from the bus.
    void stop() {
        quit();
        wait();
    }

private:
    void run() override {
        const QString name = QStringLiteral("stand-in-watcher");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            StandInStatusNotifierWatcher watcher;
            bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                   QDBusConnection::ExportAllSignals);
            bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
            watcher_ = &watcher;
            started_.release();
            exec();
            watcher_ = nullptr;
            bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
            bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        }
        QDBusConnection::disconnectFromBus(name);
    }

    QSemaphore started_;
    std::atomic<StandInStatusNotifierWatcher*> watcher_ = nullptr;
};

// The application with nothing on the screen but its main window and the tray icon to come: no
// desktop mascot.
struct TrayApp : AppParts {
    static constexpr std::chrono::milliseconds patience{200};

    TrayApp() {
        defaults.setDesktopCompanionEnabled(false);
        app.setTrayPatience(patience);
    }
    bool noticeShown() const { return app.backgroundNotice() && app.backgroundNotice()->isVisible(); }
    // Past the moment the notice would have come: a window's going is looked at once it has gone, and
    // without a tray the notice waits for the tray's patience.
    static void letTheNoticeCome() { testing::letTimersRun(2 * patience); }

    KivoApp app{*model, engine, desktop};
};

using XEmbedTrayOnX11 = X11Test;
using StatusNotifierTrayOnX11 = X11Test;

TEST_F(XEmbedTrayOnX11, ATrayThatStartsAfterTheProgramGetsItsIconAndOneThatGoesLeavesAWayBack) {
    TrayApp parts;
    KivoApp& app = parts.app;
    ASSERT_TRUE(app.start());
    EXPECT_EQ(app.trayIcon(), nullptr) << "no tray yet";

    auto tray = std::make_unique<StandInXEmbedTray>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->dockRequests() > 0; }, 20000)) << "the icon asks to be docked";
    ASSERT_TRUE(app.trayIcon());
    EXPECT_TRUE(app.trayIcon()->isVisible());

    // With the tray there, the closed window leaves the tray icon as the way back.
    app.mainWindow()->close();
    TrayApp::letTheNoticeCome();
    EXPECT_FALSE(parts.noticeShown());

    tray.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return parts.noticeShown(); }, 20000))
        << "the tray went and nothing else shows: the program says how to come back";
    EXPECT_FALSE(app.mainWindow()->isVisible());

    // A tray that comes back gets the icon again.
    tray = std::make_unique<StandInXEmbedTray>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray->dockRequests() > 0; }, 20000));
}

TEST_F(StatusNotifierTrayOnX11, AWatcherThatStartsAfterTheProgramGetsTheItemAndItsClickOpensThePopoverAtThePointer) {
    if (!QDBusConnection::sessionBus().isConnected()) {
        GTEST_SKIP() << "needs a session bus";
    }
    TrayApp parts;
    KivoApp& app = parts.app;
    ASSERT_TRUE(app.start());
    // The program asked the bus for a watcher as it started; the bus answers one connection's calls in
    // order, so its answer is in once the bus has answered a later call.
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    QCoreApplication::processEvents();
    EXPECT_EQ(app.trayIcon(), nullptr) << "no tray yet";

    auto watcher = std::make_unique<WatcherThread>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher->registeredItems().isEmpty(); }, 20000))
        << "the item registers with the watcher that came";
    ASSERT_TRUE(app.trayIcon());
    const QString item = watcher->registeredItems().first();

    // The item's click, from the panel: the item does not say where it is, so the popover opens at
    // the pointer, which is where the user just clicked.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint pointer(screen.right() - 200, screen.bottom() - 4);
    QCursor::setPos(pointer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == pointer; }, 20000));
    const QString panel = QStringLiteral("stand-in-panel");
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, panel);
        QDBusMessage activate =
            QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                           QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        activate << pointer.x() << pointer.y();
        bus.asyncCall(activate);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.popover()->isVisible(); }, 20000));
    }
    QDBusConnection::disconnectFromBus(panel);
    const QRect opened = app.popover()->geometry();
    EXPECT_EQ(opened.topLeft(), popoverPosition(QRect(pointer, QSize(1, 1)), opened.size(), screen));
    EXPECT_LT(opened.bottom(), pointer.y()) << "above a bottom panel, not in the screen's top corner";
    app.popover()->hide();

    // The panel quits while the main window is closed: nothing of the program shows any more.
    app.mainWindow()->close();
    TrayApp::letTheNoticeCome();
    EXPECT_FALSE(parts.noticeShown()) << "the tray icon is the way back";
    watcher->stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return parts.noticeShown(); }, 20000));
}

} // namespace
} // namespace kivo

#include "tray_x11_test.moc"

#include "app/desktop/background_mode.h"
#include "app/desktop/companion_panel_geometry.h"
#include "app/desktop/desktop_companion_controller.h"
#include "app/desktop/notifications.h"
#include "app/desktop/popover_placement.h"
#include "app/desktop/user_defaults.h"
#include "app/desktop/window_facts.h"
#include "app/desktop/window_placement.h"
#include "app/preview/preview_fixtures.h"
#include "platform/login_item/autostart_entry.h"
#include "render/mascot/bot_avatar_clock.h"
#include "shell/kivo_app.h"
#include "ui/support/icon_provider.h"
#include "ui/support/ui_setup.h"

#include "app_parts.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace kivo {
namespace {

// The application over a sample view model, with its preferences in a folder of the test's own.
class KivoAppTest : public ::testing::Test, protected AppParts {
protected:
    void SetUp() override {
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            GTEST_SKIP() << "these tests need a session without a tray";
        }
    }

    // Runs the event loop until the program quits (0) or `milliseconds` pass (-1). The limit goes with
    // the loop: a run that ends early must not leave it behind to end a later run.
    static int runFor(int milliseconds) {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        limit.start(milliseconds);
        return QCoreApplication::exec();
    }

    // Long enough for a program that is meant to end to get there on a busy machine.
    static constexpr int endsWithin = 20000;

    // Where the desktop mascot starts on `screen`.
    static QPoint cornerOf(const QScreen& screen) {
        return companionDefaultOrigin(CompanionScreen{screen.geometry(), screen.availableGeometry()});
    }
};

TEST_F(KivoAppTest, ClosingTheLastWindowWithNothingElseOnTheScreenSaysOnceHowToComeBack) {
    defaults.setDesktopCompanionEnabled(false);
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.mainWindow()->isVisible());

    QTimer::singleShot(0, app.mainWindow(), &QWindow::close);
    EXPECT_EQ(runFor(300), -1) << "the program keeps running in the background";
    // On a busy machine the notice may take longer than that to be made.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return app.backgroundNotice() && app.backgroundNotice()->isVisible(); }, endsWithin));
    QQuickWindow* notice = app.backgroundNotice();
    ASSERT_TRUE(notice && notice->isVisible());
    EXPECT_EQ(notice->title(), "Kivo vẫn chạy nền");
    EXPECT_TRUE(notice->findChild<QObject*>(QStringLiteral("noticeText"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("hãy mở Kivo thêm lần nữa từ trình đơn ứng dụng")));
    QMetaObject::invokeMethod(notice->findChild<QObject*>(QStringLiteral("understoodButton")), "clicked");
    EXPECT_FALSE(notice->isVisible());

    // Told once: the next close goes to the background without a word.
    companion.openKivoWindow();
    ASSERT_TRUE(app.mainWindow()->isVisible());
    QTimer::singleShot(0, app.mainWindow(), &QWindow::close);
    EXPECT_EQ(runFor(300), -1);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(app.backgroundNotice(), notice);
}

// A sheet left open over the main window stays on the screen when the main window goes; closing it
// then leaves nothing, and the program says how to come back, as when the main window went last.
TEST_F(KivoAppTest, TheNoticeFollowsWhicheverWindowWentLast) {
    defaults.setDesktopCompanionEnabled(false);
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    QQuickWindow sheet;
    sheet.setFlags(Qt::Dialog);
    sheet.setTransientParent(app.mainWindow());
    sheet.show();

    QTimer::singleShot(0, app.mainWindow(), &QWindow::close);
    EXPECT_EQ(runFor(300), -1);
    EXPECT_FALSE(app.backgroundNotice()) << "the sheet still shows";

    QTimer::singleShot(0, &sheet, &QWindow::close);
    EXPECT_EQ(runFor(300), -1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return app.backgroundNotice() && app.backgroundNotice()->isVisible(); }, endsWithin));
}

TEST_F(KivoAppTest, TheNoticeCanShowTheMascotOrEndTheProgram) {
    for (const bool quits : {false, true}) {
        AppParts parts;
        parts.defaults.setDesktopCompanionEnabled(false);
        KivoApp app(*parts.model, parts.engine, parts.desktop);
        ASSERT_TRUE(app.start());
        QTimer::singleShot(0, app.mainWindow(), &QWindow::close);
        EXPECT_EQ(runFor(300), -1);
        ASSERT_TRUE(app.backgroundNotice());
        const char* button = quits ? "quitButton" : "companionButton";
        QTimer::singleShot(0, [&] {
            QMetaObject::invokeMethod(app.backgroundNotice()->findChild<QObject*>(QString::fromLatin1(button)),
                                      "clicked");
        });
        if (quits) {
            EXPECT_EQ(runFor(endsWithin), 0);
        } else {
            EXPECT_EQ(runFor(300), -1);
            EXPECT_TRUE(parts.companion.isShowing()) << "the mascot is the way back from now on";
            EXPECT_TRUE(parts.defaults.desktopCompanionEnabled());
            EXPECT_FALSE(app.backgroundNotice()->isVisible());
        }
    }
}

TEST_F(KivoAppTest, StartedInTheBackgroundWithNothingToShowItWaitsForATrayThenSaysHowToComeBack) {
    defaults.setDesktopCompanionEnabled(false);
    KivoApp app(*model, engine, desktop);
    app.setTrayPatience(std::chrono::milliseconds(1500));
    ASSERT_TRUE(app.start(KivoApp::Start::inBackground));
    EXPECT_EQ(runFor(300), -1);
    EXPECT_FALSE(app.backgroundNotice()) << "at login the desktop's tray may still be on its way";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return app.backgroundNotice() && app.backgroundNotice()->isVisible(); }, endsWithin));
    EXPECT_FALSE(app.mainWindow()->isVisible());
}

// The main window's pictures are drawn on the image thread while it is made, and where they are
// asked for from its first frame on; a background start draws none aside.
TEST_F(KivoAppTest, PicturesAreDrawnAsideOnlyUntilTheMainWindowsFirstFrame) {
    const auto drawnAside = [] {
        return bool(IconProvider().flags() & QQmlImageProviderBase::ForceAsynchronousImageLoading);
    };
    {
        KivoApp app(*model, engine, desktop);
        ASSERT_TRUE(app.start());
        EXPECT_TRUE(drawnAside());
        QSignalSpy frames(app.mainWindow(), &QQuickWindow::frameSwapped);
        ASSERT_TRUE(frames.wait(endsWithin));
        EXPECT_FALSE(drawnAside());
    }
    AppParts parts;
    KivoApp app(*parts.model, parts.engine, parts.desktop);
    ASSERT_TRUE(app.start(KivoApp::Start::inBackground));
    EXPECT_FALSE(drawnAside());
}

TEST_F(KivoAppTest, AnOlderAutostartEntryIsGivenTheBackgroundStartAndTheRunningProgram) {
    const FilePath entry = folder / "config/autostart/kivo.desktop";
    testing::writeFile(entry, "[Desktop Entry]\nType=Application\nName=Kivo\nExec=/home/me/kivo/build/kivo\n");
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(testing::readFile(entry), "[Desktop Entry]\nType=Application\nName=Kivo\nTryExec=/usr/bin/kivo\n"
                                        "Exec=\"/usr/bin/kivo\" --background\n");
}

TEST_F(KivoAppTest, NoAvatarClockRunsWhileEveryMascotIsAPicture) {
    defaults.setCompanionType(QStringLiteral("classic_kivo"));
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(runFor(300), -1);
    EXPECT_FALSE(BotAvatarClock::shared().isRunning());
}

TEST_F(KivoAppTest, TheAvatarClockRunsForA3DCompanionAndStopsWhenNoWindowShowsOne) {
    defaults.setCompanionType(QStringLiteral("cat"));
    defaults.setDesktopCompanionEnabled(false);
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    EXPECT_EQ(runFor(300), -1);
    // The clock starts once the window draws the companion, which a busy machine may not have done.
    EXPECT_TRUE(QTest::qWaitFor([] { return BotAvatarClock::shared().isRunning(); }, 20000));

    app.mainWindow()->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return !BotAvatarClock::shared().isRunning(); }, endsWithin))
        << "the notice that shows then has no mascot";
}

TEST_F(KivoAppTest, TheDesktopMascotKeepsAWayBackWithoutAWindow) {
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(companion.isShowing());

    QTimer::singleShot(0, app.mainWindow(), &QWindow::close);
    EXPECT_EQ(runFor(500), -1);
    EXPECT_FALSE(app.backgroundNotice()) << "the mascot is the way back";

    // Turning the mascot off then leaves nothing to come back by but another launch.
    QTimer::singleShot(0, &companion, &DesktopCompanionController::toggle);
    EXPECT_EQ(runFor(300), -1);
    ASSERT_TRUE(app.backgroundNotice());
    EXPECT_TRUE(app.backgroundNotice()->isVisible());
}

TEST_F(KivoAppTest, StartedInTheBackgroundItWaitsWithoutAWindowUntilTheMascotOpensOne) {
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start(KivoApp::Start::inBackground));
    EXPECT_FALSE(app.mainWindow()->isVisible());
    EXPECT_TRUE(companion.isShowing());
    EXPECT_EQ(runFor(300), -1) << "nothing closed, so the program keeps running";
    EXPECT_FALSE(app.mainWindow()->isVisible());

    companion.openKivoWindow();
    EXPECT_TRUE(app.mainWindow()->isVisible());
}

// What the popover's buttons and the main window's menu ask for, the program does.
TEST_F(KivoAppTest, TheWindowsRequestsReachTheProgram) {
    struct Case {
        const char* window; // "popover" or "details"
        const char* control;
        const char* call; // the control's method that presses it
        std::function<bool(KivoApp&, AppParts&)> done;
    };
    const Case cases[] = {
        {"popover", "historyButton", "clicked",
         [](KivoApp& app, AppParts& parts) {
             return parts.model->navigation()->pageName() == "History" && app.mainWindow()->isVisible();
         }},
        {"popover", "aboutButton", "clicked", [](KivoApp& app, AppParts&) { return app.aboutWindow()->isVisible(); }},
        {"popover", "companionButton", "clicked",
         [](KivoApp&, AppParts& parts) { return !parts.companion.isEnabled() && !parts.companion.isShowing(); }},
        {"details", "settingsCommand", "trigger",
         [](KivoApp& app, AppParts&) { return app.settingsWindow()->isVisible(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.control);
        AppParts parts;
        KivoApp app(*parts.model, parts.engine, parts.desktop);
        ASSERT_TRUE(app.start());
        app.mainWindow()->hide();
        QQuickWindow* window = QByteArray(test.window) == "popover" ? app.popover() : app.mainWindow();
        QObject* control = window->findChild<QObject*>(QString::fromLatin1(test.control));
        ASSERT_TRUE(control);
        QTimer::singleShot(0, [&] { QMetaObject::invokeMethod(control, test.call); });
        EXPECT_EQ(runFor(300), -1);
        EXPECT_TRUE(test.done(app, parts));
    }
}

TEST_F(KivoAppTest, ThePopoverShowsWhetherTheMascotIsOnAndItsQuitEndsTheProgram) {
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    QObject* mascotSwitch = app.popover()->findChild<QObject*>(QStringLiteral("companionButton"));
    ASSERT_TRUE(mascotSwitch);
    EXPECT_EQ(mascotSwitch->property("symbol").toString(), "pawprint.fill");
    companion.setEnabled(false);
    EXPECT_EQ(mascotSwitch->property("symbol").toString(), "pawprint") << "switched off elsewhere, shown at once";

    QTimer::singleShot(0, [&] {
        QMetaObject::invokeMethod(app.popover()->findChild<QObject*>(QStringLiteral("quitButton")), "clicked");
    });
    EXPECT_EQ(runFor(endsWithin), 0);
}

TEST_F(KivoAppTest, TheMascotAndThePopoverStayOutOfTheTaskbar) {
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    const QWindow* popover = app.popover();
    ASSERT_TRUE(popover);
    const auto windows = QGuiApplication::topLevelWindows();
    int panels = 0;
    for (const QWindow* window : windows) {
        const WindowFacts facts = windowFacts(*window);
        if (window == popover || (facts.visible && window != app.mainWindow())) {
            EXPECT_TRUE(facts.panel) << window->title().toStdString();
            ++panels;
        }
    }
    EXPECT_EQ(panels, 2) << "the popover and the desktop mascot";
    EXPECT_FALSE(windowFacts(*app.mainWindow()).panel);
}

TEST_F(KivoAppTest, AClickOnTheTrayIconThatTookTheFocusFromThePopoverClosesIt) {
    KivoApp app(*model, engine, desktop);
    auto now = std::chrono::steady_clock::time_point();
    app.setClock([&now] { return now; });
    ASSERT_TRUE(app.start());
    app.togglePopover();
    ASSERT_TRUE(app.popover()->isVisible());

    // The click first takes the focus from the popover, which goes; the click itself must not bring
    // it back.
    app.popover()->hide();
    app.togglePopover();
    EXPECT_FALSE(app.popover()->isVisible());

    now += std::chrono::milliseconds(400);
    app.togglePopover();
    EXPECT_TRUE(app.popover()->isVisible()) << "a later click opens it again";
    app.togglePopover();
    EXPECT_FALSE(app.popover()->isVisible());
}

TEST_F(KivoAppTest, WithoutTheIconsPlaceThePopoverOpensAtThePointerAndKeepsItsEdgeAsItsSizeChanges) {
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    const QRect screen = app.popover()->screen()->availableGeometry();
    const QPoint pointer(screen.right() - 150, screen.bottom() - 3);
    QCursor::setPos(pointer);
    app.togglePopover();
    ASSERT_TRUE(app.popover()->isVisible());
    const QRect opened = app.popover()->geometry();
    EXPECT_EQ(opened.topLeft(), popoverPosition(QRect(pointer, QSize(1, 1)), opened.size(), screen));

    // A notice row comes or goes: the edge beside the pointer stays.
    for (const int grown : {40, -30}) {
        app.popover()->setHeight(opened.height() + grown);
        // The window system tells of the new size a moment later; the popover is placed then.
        (void)QTest::qWaitFor([&] { return app.popover()->geometry().bottom() == opened.bottom(); }, endsWithin);
        EXPECT_EQ(app.popover()->geometry().bottom(), opened.bottom()) << grown;
        EXPECT_EQ(app.popover()->x(), opened.x()) << grown;
    }
    app.popover()->hide();
}

// The main window, the About window and the settings open whole on the screen's free area, frame
// included, each centred there: none starts past the screen's bottom or in a corner.
TEST_F(KivoAppTest, TheWindowsOpenWholeOnTheScreenTheyOpenOn) {
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    app.showAbout();
    app.openSettings();
    for (QWindow* window : {static_cast<QWindow*>(app.mainWindow()), static_cast<QWindow*>(app.aboutWindow()),
                            static_cast<QWindow*>(app.settingsWindow())}) {
        SCOPED_TRACE(window->objectName().toStdString() + " " + window->title().toStdString());
        ASSERT_TRUE(window->isVisible());
        const QRect available = window->screen()->availableGeometry();
        const QRect framed = window->geometry().marginsAdded(windowFrame);
        EXPECT_TRUE(available.contains(framed))
            << "on a screen of " << available.width() << " × " << available.height();
        EXPECT_LE(std::abs(framed.center().x() - available.center().x()), 1);
        EXPECT_GE(window->width(), window->minimumWidth());
        EXPECT_GE(window->height(), window->minimumHeight());
    }
}

TEST_F(KivoAppTest, TheDesktopMascotIsAnUnfocusableToolPanelInTheScreensCorner) {
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    QWindow* panel = companion.panel();
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(companionPanelSize, companionPanelSize));
    EXPECT_EQ(panel->position(), cornerOf(*panel->screen()));
    EXPECT_TRUE(panel->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(panel->flags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(QSettings((folder / "Kivo.conf").path(), QSettings::IniFormat)
                    .value(UserDefaults::desktopCompanionCornerKey)
                    .toBool());
}

TEST_F(KivoAppTest, AClickOnTheMascotHopsAndBringsTheHiddenMainWindowUp) {
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    app.mainWindow()->hide();
    QSignalSpy pokes(&desktop.notifications, &Notifications::kivoCompanionPoke);
    QSignalSpy bouncing(&companion, &DesktopCompanionController::isBouncingChanged);

    const QPoint inside = companion.panel()->position() + QPoint(44, 44);
    companion.pointerPressed(QPointF(inside));
    companion.pointerReleased();
    EXPECT_TRUE(companion.isBouncing());
    EXPECT_EQ(pokes.count(), 1);
    EXPECT_TRUE(app.mainWindow()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !companion.isBouncing(); }, 20000));
    EXPECT_EQ(bouncing.count(), 2);
}

TEST_F(KivoAppTest, TheMascotsMenuHasItsSixItemsAndEachDoesItsJob) {
    KivoApp app(*model, engine, desktop);
    ASSERT_TRUE(app.start());
    QWindow* panel = companion.panel();
    const auto menuTitles = [&] {
        companion.requestMenu(QPointF(panel->position()));
        QStringList titles;
        for (const QAction* action : app.companionMenu()->actions()) {
            titles << (action->isSeparator() ? QStringLiteral("—") : action->text());
        }
        return titles;
    };
    const auto item = [&](const QString& title) -> QAction* {
        companion.requestMenu(QPointF(panel->position()));
        for (QAction* action : app.companionMenu()->actions()) {
            if (action->text() == title) {
                return action;
            }
        }
        return nullptr;
    };

    EXPECT_EQ(menuTitles(),
              (QStringList{"Mở Kivo", "Chọn linh vật khác…", "—", "Ẩn trên thanh tác vụ khi đóng (Chạy nền)",
                           "Đưa về góc màn hình", "Ẩn linh vật này", "—", "Thoát Kivo"}));
    EXPECT_EQ(app.companionMenu()->title(), "Kivo Companion");
    EXPECT_EQ(item("Thoát Kivo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    const QString backgroundMode = QStringLiteral("Ẩn trên thanh tác vụ khi đóng (Chạy nền)");
    EXPECT_TRUE(item(backgroundMode)->isChecked());
    item(backgroundMode)->trigger();
    EXPECT_FALSE(defaults.hideDockWhenClosed());
    EXPECT_FALSE(item(backgroundMode)->isChecked());

    panel->setPosition(300, 200);
    item(QStringLiteral("Ẩn linh vật này"))->trigger();
    EXPECT_FALSE(defaults.desktopCompanionEnabled());
    EXPECT_FALSE(panel->isVisible());
    app.toggleCompanion();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->position(), QPoint(300, 200));

    item(QStringLiteral("Đưa về góc màn hình"))->trigger();
    EXPECT_EQ(panel->position(), cornerOf(*panel->screen()));

    app.mainWindow()->hide();
    item(QStringLiteral("Chọn linh vật khác…"))->trigger();
    EXPECT_TRUE(app.mainWindow()->isVisible());
    EXPECT_EQ(model->navigation()->pageName(), "Companion");
    app.companionMenu()->hide();
}

} // namespace
} // namespace kivo

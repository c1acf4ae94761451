#include "app/desktop/background_mode_manager.h"
#include "app/desktop/desktop_companion_controller.h"
#include "app/desktop/user_defaults.h"
#include "app/shell/kivo_app.h"
#include "app/view_model/preview_fixtures.h"
#include "platform/login_item/autostart_entry.h"
#include "ui/support/ui_setup.h"

#include "support/temp_dir.h"

#include <QGuiApplication>
#include <QMenu>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kivo {
namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t value = reply->atom;
    std::free(reply);
    return value;
}

// A window property as 32-bit values.
std::vector<uint32_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name) {
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Run by ctest under Xvfb on the xcb platform (desktop_mascot_x11); elsewhere skipped.
TEST(OnX11, TheDesktopMascotIsOnEveryWorkspaceRefusesTheFocusAndIsCutRoundWithoutACompositor) {
    // The offscreen platform answers for X11 too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) {
        GTEST_SKIP() << "needs an X11 display";
    }
    testing::TempDir folder;
    UserDefaults defaults{std::make_unique<QSettings>((folder / "Kivo.conf").path(), QSettings::IniFormat)};
    BackgroundModeManager background{
        defaults, std::make_unique<AutostartEntry>(folder / "config", QStringLiteral("/usr/bin/kivo"))};
    DesktopCompanionController companion{defaults, background};
    std::unique_ptr<KivoViewModel> model = PreviewFixtures::model();
    QQmlEngine engine;
    installKivoUi(engine);
    KivoApp app(*model, engine, background, companion);
    ASSERT_TRUE(app.start());
    app.mainWindow()->hide();
    QWindow* panel = companion.panel();
    ASSERT_TRUE(panel && panel->isVisible());

    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(panel->winId());
    const char* const wantedStates[] = {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                                        "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE"};
    const auto hasState = [&](const std::vector<uint32_t>& states, const char* state) {
        return std::find(states.begin(), states.end(), atom(connection, state)) != states.end();
    };
    const auto everythingSet = [&] {
        const auto states = property(connection, id, atom(connection, "_NET_WM_STATE"));
        const auto hints = property(connection, id, XCB_ATOM_WM_HINTS);
        const auto desktop = property(connection, id, atom(connection, "_NET_WM_DESKTOP"));
        return desktop == std::vector<uint32_t>{0xFFFFFFFF} &&
               std::all_of(std::begin(wantedStates), std::end(wantedStates),
                           [&](const char* state) { return hasState(states, state); }) &&
               hints.size() >= 2 && (hints[0] & 1u);
    };
    // Qt adds its own state and hints as it maps the window, which a busy machine may not have done
    // yet; the checks below then say which one is missing.
    (void)QTest::qWaitFor(everythingSet, 20000);
    EXPECT_EQ(property(connection, id, atom(connection, "_NET_WM_DESKTOP")), std::vector<uint32_t>{0xFFFFFFFF});
    const auto states = property(connection, id, atom(connection, "_NET_WM_STATE"));
    for (const char* state : wantedStates) {
        EXPECT_TRUE(hasState(states, state)) << state;
    }
    // WM_HINTS: flags, then the input field, which counts when the flags' first bit is set.
    const auto hints = property(connection, id, XCB_ATOM_WM_HINTS);
    ASSERT_GE(hints.size(), 2u);
    EXPECT_TRUE(hints[0] & 1u);
    EXPECT_EQ(hints[1], 0u);
    EXPECT_FALSE(panel->mask().isEmpty()) << "no compositor runs under Xvfb";

    // Pictures of the screen's corner to look at, beside the test program, once the mascot is drawn.
    (void)QTest::qWaitForWindowExposed(panel, 20000);
    QScreen* screen = panel->screen();
    const QRect corner(panel->position() - QPoint(120, 160), QSize(220, 260));
    const QString folderOut = QCoreApplication::applicationDirPath();
    screen->grabWindow(0, corner.x(), corner.y(), corner.width(), corner.height())
        .save(folderOut + QStringLiteral("/desktop_mascot.png"));
    companion.requestMenu(QPointF(panel->position() + QPoint(10, 10)));
    ASSERT_TRUE(app.companionMenu());
    const QRect menu = app.companionMenu()->geometry();
    // The picture is only worth looking at once the menu is on the screen.
    (void)QTest::qWaitForWindowExposed(app.companionMenu(), 20000);
    screen->grabWindow(0, 0, 0, screen->geometry().width(), screen->geometry().height())
        .save(folderOut + QStringLiteral("/desktop_mascot_menu.png"));
    EXPECT_FALSE(menu.isEmpty());
    app.companionMenu()->hide();
}

} // namespace
} // namespace kivo

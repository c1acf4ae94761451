#include "shell/kivo_app.h"

#include "shell/x11_atom.h"

#include "app_parts.h"
#include "render/mascot/bot_avatar_clock.h"
#include "render/silhouette_region.h"
#include "support/temp_dir.h"
#include "x11_test.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kivo {
namespace {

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

xcb_screen_t* firstScreen(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

// The desktop under every window in one colour, 0xRRGGBB on Xvfb's true-colour screen.
void paintDesktop(xcb_connection_t* connection, uint32_t rgb) {
    xcb_window_t root = firstScreen(connection)->root;
    xcb_change_window_attributes(connection, root, XCB_CW_BACK_PIXEL, &rgb);
    xcb_clear_area(connection, 0, root, 0, 0, 0, 0);
    xcb_flush(connection);
}

// A compositing manager as far as the mascot can tell: a window that owns the screen's
// _NET_WM_CM_S0 selection, given up when it goes.
class StandInCompositor {
public:
    explicit StandInCompositor(xcb_connection_t* connection)
        : connection_(connection), window_(xcb_generate_id(connection)) {
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, firstScreen(connection)->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection, window_, x11Atom(connection, "_NET_WM_CM_S0"), XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    ~StandInCompositor() {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_;
};

// Counts the expose events Qt delivers to a window.
class ExposeCounter : public QObject {
public:
    ExposeCounter(QWindow& window, int& count) : count_(count) { window.installEventFilter(this); }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose) ++count_;
        return false;
    }
    int& count_;
};

qint64 area(const QRegion& region) {
    return SilhouetteRegion::differingPixels(region, QRegion());
}

TEST_F(OnX11, TheDesktopMascotIsOnEveryWorkspaceRefusesTheFocusAndIsShapedWithoutACompositor) {
    AppParts parts;
    KivoApp app(*parts.model, parts.engine, parts.desktop);
    ASSERT_TRUE(app.start());
    app.mainWindow()->hide();
    QWindow* panel = parts.companion.panel();
    ASSERT_TRUE(panel && panel->isVisible());

    const auto id = static_cast<xcb_window_t>(panel->winId());
    const char* const wantedStates[] = {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                                        "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE"};
    const auto hasState = [&](const std::vector<uint32_t>& states, const char* state) {
        return std::find(states.begin(), states.end(), x11Atom(connection, state)) != states.end();
    };
    const auto everythingSet = [&] {
        const auto states = property(connection, id, x11Atom(connection, "_NET_WM_STATE"));
        const auto hints = property(connection, id, XCB_ATOM_WM_HINTS);
        const auto desktop = property(connection, id, x11Atom(connection, "_NET_WM_DESKTOP"));
        return desktop == std::vector<uint32_t>{0xFFFFFFFF} &&
               std::all_of(std::begin(wantedStates), std::end(wantedStates),
                           [&](const char* state) { return hasState(states, state); }) &&
               hints.size() >= 2 && (hints[0] & 1u);
    };
    // Qt adds its own state and hints as it maps the window, which a busy machine may not have done
    // yet; the checks below then say which one is missing.
    (void)QTest::qWaitFor(everythingSet, 20000);
    EXPECT_EQ(property(connection, id, x11Atom(connection, "_NET_WM_DESKTOP")), std::vector<uint32_t>{0xFFFFFFFF});
    const auto states = property(connection, id, x11Atom(connection, "_NET_WM_STATE"));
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
    parts.companion.requestMenu(QPointF(panel->position() + QPoint(10, 10)));
    ASSERT_TRUE(app.companionMenu());
    const QRect menu = app.companionMenu()->geometry();
    // The picture is only worth looking at once the menu is on the screen.
    (void)QTest::qWaitForWindowExposed(app.companionMenu(), 20000);
    screen->grabWindow(0, 0, 0, screen->geometry().width(), screen->geometry().height())
        .save(folderOut + QStringLiteral("/desktop_mascot_menu.png"));
    EXPECT_FALSE(menu.isEmpty());
    app.companionMenu()->hide();
}

TEST_F(OnX11, WithoutACompositorTheDesktopShowsAroundTheMascotAndACompositorLiftsTheShape) {
    const QColor desktop(0x2E, 0x8B, 0x57);
    paintDesktop(connection, desktop.rgb() & 0xFFFFFF);
    // The classic companion's picture, and a live avatar.
    for (const char* companionType : {"classic_kivo", "cat"}) {
        AppParts parts;
        parts.defaults.setCompanionType(QString::fromLatin1(companionType));
        KivoApp app(*parts.model, parts.engine, parts.desktop);
        ASSERT_TRUE(app.start());
        app.mainWindow()->hide();
        auto* panel = qobject_cast<QQuickWindow*>(parts.companion.panel());
        ASSERT_TRUE(panel && panel->isVisible()) << companionType;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, 20000)) << companionType;

        // Shaped once the mascot is drawn: more than the pixel kept before that.
        const auto outlined = [&] { return area(panel->mask()) > 1000; };
        ASSERT_TRUE(QTest::qWaitFor(outlined, 20000)) << companionType;
        const QRect window(QPoint(), panel->size());
        EXPECT_LT(area(panel->mask()), window.width() * window.height() * 3 / 4) << companionType;
        for (const QPoint corner : {window.topLeft(), window.topRight(), window.bottomLeft(), window.bottomRight()}) {
            EXPECT_FALSE(panel->mask().contains(corner)) << companionType;
        }
        // Nothing around the outline shows: the mascot casts no shadow there.
        const auto castsShadows = [&] {
            const auto* look = panel->findChild<QQuickItem*>(QStringLiteral("mascotAvatar"));
            if (!look) look = panel->findChild<QQuickItem*>(QStringLiteral("mascotPicture"));
            return look && look->property("castsShadows").toBool();
        };
        EXPECT_FALSE(castsShadows()) << companionType;
        // The shape follows what the window draws, up to the edge's rounding and the motion between
        // the two pictures.
        const QRegion drawn = SilhouetteRegion::fromAlpha(panel->grabWindow());
        EXPECT_LE(SilhouetteRegion::differingPixels(panel->mask(), drawn), area(drawn) / 8) << companionType;

        // On the screen, the desktop's colour at the window's corners, the mascot in its middle.
        QScreen* screen = panel->screen();
        const QImage shown = screen->grabWindow(0, panel->x(), panel->y(), panel->width(), panel->height()).toImage();
        shown.save(QCoreApplication::applicationDirPath() +
                   QStringLiteral("/desktop_mascot_%1_shaped.png").arg(QLatin1String(companionType)));
        EXPECT_EQ(shown.pixelColor(1, 1), desktop) << companionType;
        EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2), desktop) << companionType;
        EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2), desktop) << companionType;

        {
            const StandInCompositor compositor(connection);
            EXPECT_TRUE(QTest::qWaitFor([&] { return panel->mask().isEmpty(); }, 20000))
                << companionType << ": a compositor blends the whole window";
            EXPECT_TRUE(castsShadows()) << companionType << ": and the shadows around the mascot with it";
        }
        EXPECT_TRUE(QTest::qWaitFor(outlined, 20000)) << companionType << ": shaped again once it has gone";
    }
}

TEST_F(OnX11, AShapedMascotThatMovesIsDrawnOnceATickNotAgainForWhatEachNewShapeUncovers) {
    AppParts parts;
    parts.defaults.setCompanionType(QStringLiteral("cat")); // a live avatar
    KivoApp app(*parts.model, parts.engine, parts.desktop);
    ASSERT_TRUE(app.start());
    app.mainWindow()->hide();
    auto* panel = qobject_cast<QQuickWindow*>(parts.companion.panel());
    ASSERT_TRUE(panel && panel->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return area(panel->mask()) > 1000; }, 20000)) << "no compositor runs under Xvfb";

    // The mascot grows under the pointer and shrinks back, reshaping its window on the way; each
    // larger shape uncovers pixels the server exposes, and Qt draws and sends the whole window again
    // for every expose it is given. The frame that reshapes draws those pixels anyway.
    int exposes = 0;
    int ticks = 0;
    int reshapes = 0;
    QRegion shape = panel->mask();
    ExposeCounter counter(*panel, exposes);
    const QMetaObject::Connection ticked =
        QObject::connect(&BotAvatarClock::shared(), &BotAvatarClock::frameChanged, [&] {
            ++ticks;
            if (panel->mask() != shape) ++reshapes;
            shape = panel->mask();
            if (ticks % 15 == 0) parts.companion.setHovering(!parts.companion.isHovering());
        });
    QElapsedTimer waited;
    waited.start();
    while (ticks < 120 && waited.elapsed() < 30'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QObject::disconnect(ticked);
    ASSERT_GE(ticks, 120);
    ASSERT_GE(reshapes, 8) << "the mascot hardly moved";
    // A few reshapes come from the settling timer between frames, and their exposes are drawn.
    EXPECT_LE(exposes, reshapes / 8) << reshapes << " reshapes";
}

TEST_F(OnX11, TheMascotInItsCornerKeepsClearOfAPanelThatComesAfterIt) {
    AppParts parts;
    KivoApp app(*parts.model, parts.engine, parts.desktop);
    ASSERT_TRUE(app.start());
    QWindow* panel = parts.companion.panel();
    ASSERT_TRUE(panel && panel->isVisible());
    QScreen* screen = panel->screen();
    const QRect whole = screen->geometry();
    // The corner less the lift that keeps the mascot off a maximised window's bottom bar.
    const int lift = 120;
    ASSERT_EQ(panel->y() + panel->height(), whole.bottom() + 1 - 2 - lift) << "no panel yet: the screen's corner";

    // A panel 27 pixels high along the bottom edge, as the window manager tells of it: the work area.
    const xcb_window_t root = firstScreen(connection)->root;
    const xcb_atom_t workArea = x11Atom(connection, "_NET_WORKAREA");
    const uint32_t area[] = {0, 0, uint32_t(whole.width()), uint32_t(whole.height() - 27)};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, workArea, XCB_ATOM_CARDINAL, 32, 4, area);
    xcb_flush(connection);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return panel->y() + panel->height() == whole.bottom() + 1 - 27 - 2 - lift; }, 20000))
        << "the mascot sits above the panel, at " << panel->y();

    // One the user placed stays where it is.
    parts.companion.savePosition(QPoint(300, 200));
    panel->setPosition(300, 200);
    xcb_delete_property(connection, root, workArea);
    xcb_flush(connection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->availableGeometry() == whole; }, 20000));
    EXPECT_EQ(panel->position(), QPoint(300, 200));
}

} // namespace
} // namespace kivo

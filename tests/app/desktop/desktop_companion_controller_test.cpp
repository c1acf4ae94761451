/*
 * Drives the desktop companion's controller through real settings and a plain QWindow in place of
 * its drawn panel. Each test may write the settings file first, then calls start(), which opens
 * the settings, builds the controller and lets it make its panel. From there the tests call the
 * controller as the app or a mouse would, and read the outcome from the panel's position, the
 * stored origin and the notifications. For a second start on the same file, the controller and
 * panel of the first must be dropped beforehand.
 */
#include "app/desktop/companion_panel_geometry.h"
#include "app/desktop/desktop_companion_controller.h"
#include "app/desktop/notifications.h"
#include "app/desktop/user_defaults.h"

#include "support/temp_dir.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::TempDir;

namespace {

// The members are destroyed in reverse order, so the controller goes before the defaults and
// notifications it was built with, and the folder goes last.
class DesktopCompanion : public ::testing::Test {
protected:
    QString storePath() const { return (folder / "Kivo.conf").path(); }

    // The settings file as the user could have edited it before the start.
    void store(const QVariantMap& values) {
        // Writes its values to disk when it is destroyed at the end of this function. Keys already
        // in the file stay, so a second call adds to the first.
        QSettings settings(storePath(), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it) {
            settings.setValue(it.key(), it.value());
        }
    }

    void start() {
        // This replaces the defaults that an earlier controller was built on, so a test that
        // starts again resets the controller first.
        defaults = std::make_unique<UserDefaults>(std::make_unique<QSettings>(storePath(), QSettings::IniFormat));
        controller = std::make_unique<DesktopCompanionController>(*defaults, notifications);
        // Must be set before setup(), after which an enabled companion already has its panel. The
        // fixture keeps ownership and hands out a bare pointer, so an empty `panel` in a test
        // means that no panel was asked for.
        controller->setPanelFactory([this]() -> QWindow* {
            panel = std::make_unique<QWindow>();
            panel->setFlags(Qt::Tool | Qt::FramelessWindowHint);
            panel->resize(companionPanelSize, companionPanelSize);
            return panel.get();
        });
        controller->setup();
    }

    // Worked out from the primary screen at run time, so the tests hold for whatever screen size
    // the platform reports.
    QPoint defaultOrigin() const {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return companionDefaultOrigin(CompanionScreen{screen->geometry(), screen->availableGeometry()});
    }

    TempDir folder;
    Notifications notifications;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<DesktopCompanionController> controller;
    std::unique_ptr<QWindow> panel;
};

} // namespace

TEST_F(DesktopCompanion, SavedOriginIsUsedUnchangedOnlyWhenBothValuesAreUsable) {
    struct Case {
        const char* what;
        QVariant x;
        QVariant y;
        bool saved;
    };
    // The values are text, as an INI file gives them back. "inf" and "1e300" both parse as
    // doubles, so parsing alone is not enough: the first is not finite and the second does not fit
    // an int coordinate.
    const Case cases[] = {
        {"both numbers", QStringLiteral("-30"), QStringLiteral("5000"), true},
        {"one missing", QStringLiteral("40"), QVariant(), false},
        {"not a number", QStringLiteral("abc"), QStringLiteral("40"), false},
        {"infinite", QStringLiteral("40"), QStringLiteral("inf"), false},
        {"beyond a coordinate", QStringLiteral("1e300"), QStringLiteral("40"), false},
    };
    for (const Case& c : cases) {
        // Without this, the "one missing" case would find the y of 5000 left by the case before it
        // and count as a complete place.
        QSettings(storePath(), QSettings::IniFormat).clear();
        // The corner key marks the migration as done; otherwise the start would forget the saved
        // place and each case would end at the default.
        store({{UserDefaults::desktopCompanionCornerKey, true}, {UserDefaults::desktopCompanionXKey, c.x}});
        if (c.y.isValid()) {
            store({{UserDefaults::desktopCompanionYKey, c.y}});
        }
        start();
        ASSERT_TRUE(panel) << c.what;
        // Used unchanged: a saved place is not clamped, even off the screen.
        EXPECT_EQ(panel->position(), c.saved ? QPoint(-30, 5000) : defaultOrigin()) << c.what;
        // The controller goes before the next start() replaces its defaults, and the panel goes so
        // that the next ASSERT_TRUE sees a newly made one.
        controller.reset();
        panel.reset();
    }
}

TEST_F(DesktopCompanion, TheMigrationForgetsTheSavedPlaceOnceAndLaterStartsKeepIt) {
    // No corner key here, so the first start still has the migration to do and drops this place.
    store({{UserDefaults::desktopCompanionXKey, 10}, {UserDefaults::desktopCompanionYKey, 20}});
    start();
    EXPECT_EQ(panel->position(), defaultOrigin());
    EXPECT_EQ(defaults->desktopCompanionOrigin(), std::nullopt);

    // The same point that was just dropped. It survives the second start only because the first
    // one recorded that the migration is done.
    controller->savePosition({10, 20});
    controller.reset();
    panel.reset();
    start();
    EXPECT_EQ(panel->position(), QPoint(10, 20));
}

TEST_F(DesktopCompanion, ResetForgetsThePlaceAndMovesAnExistingPanelToTheCorner) {
    store({{UserDefaults::desktopCompanionCornerKey, true},
           {UserDefaults::desktopCompanionEnabledKey, false},
           {UserDefaults::desktopCompanionXKey, 10},
           {UserDefaults::desktopCompanionYKey, 20}});
    start();
    // With the companion disabled there is no panel to move: the stored place must go all the
    // same, and no panel may be made for it.
    controller->resetPosition();
    EXPECT_FALSE(panel);
    EXPECT_EQ(defaults->desktopCompanionOrigin(), std::nullopt);

    controller->savePosition({10, 20});
    // The panel is first made here, so it has to pick up the place saved while none existed.
    controller->setEnabled(true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->position(), QPoint(10, 20));
    controller->resetPosition();
    EXPECT_EQ(panel->position(), defaultOrigin());
    EXPECT_EQ(defaults->desktopCompanionOrigin(), std::nullopt);
}

TEST_F(DesktopCompanion, ShowingAgainOnlyRaisesThePanelWhereItIs) {
    start();
    ASSERT_TRUE(panel && panel->isVisible());
    // Moves the window behind the controller's back and saves nothing, so a controller that placed
    // the panel again on showing would send it back to the corner.
    panel->setPosition(300, 200);
    controller->setEnabled(true);
    EXPECT_EQ(panel->position(), QPoint(300, 200));
    controller->setEnabled(false);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(defaults->desktopCompanionEnabled());
    controller->toggle();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->position(), QPoint(300, 200));
}

TEST_F(DesktopCompanion, AClickHopsAndBringsTheMainWindowForward) {
    start();
    QSignalSpy pokes(&notifications, &Notifications::kivoCompanionPoke);
    QSignalSpy opens(&notifications, &Notifications::kivoOpenMainWindow);
    QSignalSpy bouncing(controller.get(), &DesktopCompanionController::isBouncingChanged);
    const QPoint origin = panel->position();

    controller->pointerPressed(QPointF(origin + QPoint(40, 40)));
    EXPECT_TRUE(controller->isPressed());
    // Three pixels on both axes is still a click, though the straight distance is about 4.2, while
    // the drag test's 4 pixels on one axis is a drag. A limit on the straight distance could not
    // satisfy both.
    controller->pointerMoved(QPointF(origin + QPoint(43, 37)));
    EXPECT_TRUE(controller->isPressed());
    controller->pointerReleased();
    EXPECT_FALSE(controller->isPressed());
    EXPECT_TRUE(controller->isBouncing());
    EXPECT_EQ(pokes.count(), 1);
    EXPECT_EQ(opens.count(), 1);
    EXPECT_EQ(panel->position(), origin);
    EXPECT_EQ(defaults->desktopCompanionOrigin(), std::nullopt);

    // The change to bouncing came during the release, so this waits for the next one, the end of
    // the hop. The 20 seconds are only an upper limit.
    ASSERT_TRUE(bouncing.wait(20000));
    EXPECT_FALSE(controller->isBouncing());
}

TEST_F(DesktopCompanion, ADragClearsThePressedLookFollowsClampedAndSavesOnRelease) {
    start();
    QSignalSpy pokes(&notifications, &Notifications::kivoCompanionPoke);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    panel->setPosition(400, 300);

    // Grabs the panel 40 pixels in from its left and top, an offset that holds for the whole drag:
    // the pointer at 444 puts the panel at 404.
    controller->pointerPressed(QPointF(440, 340));
    controller->pointerMoved(QPointF(444, 340));
    EXPECT_FALSE(controller->isPressed());
    EXPECT_EQ(panel->position(), QPoint(404, 300));
    EXPECT_EQ(defaults->desktopCompanionOrigin(), std::nullopt);
    // The left edge lets half of the panel hang off the screen.
    controller->pointerMoved(QPointF(-10000, 340));
    EXPECT_EQ(panel->position(), QPoint(screen.left() - companionPanelSize / 2, 300));
    // x is 340 - 40 = 300 again, so the clamping of the previous move leaves no trace in the grab
    // offset. At the bottom the panel stays whole; the + 1 is there because QRect::bottom() is the
    // last row inside the rectangle.
    controller->pointerMoved(QPointF(340, 10000));
    EXPECT_EQ(panel->position(), QPoint(300, screen.bottom() + 1 - companionPanelSize));
    controller->pointerReleased();

    EXPECT_EQ(defaults->desktopCompanionOrigin(), panel->position());
    EXPECT_EQ(pokes.count(), 0);
}

TEST_F(DesktopCompanion, PointerWithoutAPressOrWithoutAPanelDoesNothing) {
    store({{UserDefaults::desktopCompanionEnabledKey, false}});
    start();
    QSignalSpy pokes(&notifications, &Notifications::kivoCompanionPoke);
    controller->pointerPressed(QPointF(10, 10));
    controller->pointerMoved(QPointF(500, 500));
    controller->pointerReleased();
    EXPECT_FALSE(panel);
    EXPECT_FALSE(controller->isPressed());
    EXPECT_EQ(pokes.count(), 0);

    controller->setEnabled(true);
    const QPoint origin = panel->position();
    // Now there is a panel but no press, so neither the move nor the release may drag it, poke or
    // save a place.
    controller->pointerMoved(QPointF(500, 500));
    controller->pointerReleased();
    EXPECT_EQ(panel->position(), origin);
    EXPECT_EQ(pokes.count(), 0);
    EXPECT_EQ(defaults->desktopCompanionOrigin(), std::nullopt);
}

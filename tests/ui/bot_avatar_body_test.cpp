/*
 * Runs avatars in a real Qt Quick window and checks their drawing, clock, input, reseeding and
 * accessible name. The fixture loads two of them from inline QML; tests then advance the clock by
 * hand or send mouse events to the window, and read the simulation through a probe. The clock and
 * the pointer are shared objects, so one tick reaches every running avatar, and hiding one avatar
 * matters to the clock only when no other is left running.
 */
#include "ui/support/bot_avatar_body.h"

#include "render/mascot/bot_avatar_sim_probe.h"
#include "ui/support/ui_setup.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

// Two avatars in a shown window, inside an item with a tap handler of its own.
class BotAvatarBodyTest : public ::testing::Test {
protected:
    BotAvatarBodyTest() {
        installKivoUi(*view.engine());
        QQmlComponent component(view.engine());
        component.setData(R"(
            import QtQuick
            import Kivo
            Item {
                property int outerTaps: 0
                width: 320
                height: 200
                TapHandler { onTapped: parent.outerTaps++ }
                BotAvatar {
                    objectName: "pill"
                    x: 100; y: 80
                    type: "pill"
                    botState: "sleeping"
                    shading: "smooth"
                    seed: 0.3
                }
                BotAvatar {
                    objectName: "star"
                    x: 220; y: 80
                    type: "star"
                    shading: "flat"
                }
            }
        )",
                          QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(root) << qPrintable(component.errorString());
        // This sets the visual parent only; the fixture's own pointer still owns the item.
        root->setParentItem(view.contentItem());
        view.resize(320, 200);
        view.show();
        QCoreApplication::processEvents();
    }

    // The name must be an objectName from the document above, since the search result is
    // dereferenced unchecked.
    BotAvatarBody& avatar(const char* name) const { return *root->findChild<BotAvatarBody*>(name); }
    double simTime(const char* name) const { return BotAvatarSimProbe(avatar(name).animator().sim()).t(); }

    // Ticks the shared clock directly, so that tests need not wait for real time to pass.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) BotAvatarClock::shared().tick();
    }

    // Delivers the event to the window before returning. Only a press reports the button as held;
    // a release names the button that went up, and a move names none.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, view.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    void click(QPointF at) {
        send(QEvent::MouseButtonPress, at);
        send(QEvent::MouseButtonRelease, at);
    }

    // Declared before root so that it is destroyed after it: the items go while their window and
    // engine still exist.
    QQuickView view;
    std::unique_ptr<QQuickItem> root;
};

TEST_F(BotAvatarBodyTest, TheCanvasReachesBeyondTheFootprintAndIsDrawn) {
    BotAvatarBody& pill = avatar("pill");
    EXPECT_EQ(QSizeF(pill.width(), pill.height()), QSizeF(64, 64));
    // The 96 wide canvas stands out 16 on either side of the 64 wide footprint; vertically it has
    // 22.4 above and 96 - 64 - 22.4 = 9.6 below.
    EXPECT_EQ(pill.canvasRect(), QRectF(-16, -22.4, 96, 96));

    const QImage picture = view.grabWindow();
    // The corner lies outside both canvases, the nearer of which starts at x = 100 - 16 = 84, so
    // it shows plain background.
    const QColor background = picture.pixelColor(5, 5);
    int drawn = 0;
    for (int y = 80; y < 144; ++y)
        for (int x = 100; x < 164; ++x) drawn += picture.pixelColor(x, y) != background;
    // The loop covers the pill's footprint alone; an eighth of its 4096 pixels, 512, must differ
    // from the background.
    EXPECT_GT(drawn, 64 * 64 / 8);
}

TEST_F(BotAvatarBodyTest, HidingTheWindowStopsTheClockAndShowingItResumesTheSameSimulation) {
    EXPECT_TRUE(avatar("pill").running());
    EXPECT_TRUE(BotAvatarClock::shared().isRunning());
    ticks(5);
    const double before = simTime("pill");

    view.hide();
    EXPECT_FALSE(avatar("pill").running());
    EXPECT_FALSE(BotAvatarClock::shared().isRunning()) << "a window closed to the tray leaves the clock idle";

    view.show();
    EXPECT_TRUE(BotAvatarClock::shared().isRunning());
    // Compared before the test runs the event loop again or ticks by hand, so the time must be
    // exactly the one read before hiding.
    EXPECT_EQ(simTime("pill"), before) << "no reseed on the way back";
    ticks(5);
    EXPECT_GT(simTime("pill"), before);
}

TEST_F(BotAvatarBodyTest, TwoAvatarsTickOnTheOneClockAndAnInvisibleOneLeavesIt) {
    const double pill = simTime("pill");
    const double star = simTime("star");
    ticks(3);
    EXPECT_GT(simTime("pill"), pill);
    EXPECT_GT(simTime("star"), star);

    avatar("star").setVisible(false);
    EXPECT_TRUE(BotAvatarClock::shared().isRunning());
    // With the star already hidden, the pill is the last one on the clock, and its leaving must
    // stop it.
    avatar("pill").setVisible(false);
    EXPECT_FALSE(BotAvatarClock::shared().isRunning());
}

TEST_F(BotAvatarBodyTest, EachTickOfTheClockDrawsTheWindowOnceAtMost) {
    // Counted on the running clock: a frame that asked for another one while it was drawn would show as
    // about two frames a tick, however busy the machine.
    int frames = 0;
    int clockTicks = 0;
    const QMetaObject::Connection swapped = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] { ++frames; });
    const QMetaObject::Connection ticked =
        QObject::connect(&BotAvatarClock::shared(), &BotAvatarClock::frameChanged, [&] { ++clockTicks; });
    QElapsedTimer waited;
    waited.start();
    // Waits for 40 real ticks, but gives up after twenty seconds; the assertion below then tells a
    // stalled clock from a surplus of frames.
    while (clockTicks < 40 && waited.elapsed() < 20'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The handlers refer to local counters, while the window and the clock outlive this test body.
    QObject::disconnect(swapped);
    QObject::disconnect(ticked);
    ASSERT_GE(clockTicks, 40);
    EXPECT_GT(frames, 0);
    // Two frames a tick would come to about 80 for 40 ticks, far above the limit of 42.
    EXPECT_LE(frames, clockTicks + 2);
}

TEST_F(BotAvatarBodyTest, AClickIsTheAvatarsAloneAndOneBesideItIsTheContainers) {
    // The centre of the pill: 100 + 32 across and 80 + 32 down.
    click({132, 112});
    EXPECT_TRUE(BotAvatarSimProbe(avatar("pill").animator().sim()).flipPoked());
    EXPECT_EQ(root->property("outerTaps").toInt(), 0);
    EXPECT_FALSE(BotAvatarSimProbe(avatar("star").animator().sim()).flipPoked());

    // A point outside both canvases, so only the container's tap handler can take it.
    click({40, 40});
    EXPECT_EQ(root->property("outerTaps").toInt(), 1);
}

TEST_F(BotAvatarBodyTest, APausedAvatarLetsTheClickGoWithoutAJump) {
    avatar("pill").setProperty("paused", true);
    // Lets anything the property change has posted be handled before the click arrives.
    QCoreApplication::processEvents();
    click({132, 112});
    EXPECT_FALSE(BotAvatarSimProbe(avatar("pill").animator().sim()).flipPoked());
}

TEST_F(BotAvatarBodyTest, HoverOverTheAvatarIsWhereThePointerIs) {
    send(QEvent::MouseMove, {120, 100});
    send(QEvent::MouseMove, {125, 101});
    ASSERT_TRUE(BotAvatarPointer::shared().location());
    // The latest move counts, and in window coordinates: relative to the pill it would be (25,
    // 21).
    EXPECT_EQ(*BotAvatarPointer::shared().location(), QPointF(125, 101));
}

TEST_F(BotAvatarBodyTest, ASeedAndAMoodChangedTogetherReseedOnceIntoTheNewMood) {
    BotAvatarBody& pill = avatar("pill");
    ticks(10);
    // Paused, so that no tick of the real clock moves it on before it is read.
    pill.setProperty("paused", true);
    QCoreApplication::processEvents();
    pill.setProperty("seed", 0.8);
    pill.setProperty("botState", "working");
    QCoreApplication::processEvents();
    // The yardstick is a simulation given both values at construction. The avatar had run ten
    // ticks in its old mood, so it matches in random value and pose only if nothing of that is
    // left.
    const BotAvatarSim fresh(0.8, BotAvatarState::working);
    EXPECT_EQ(BotAvatarSimProbe(pill.animator().sim()).rand(), BotAvatarSimProbe(fresh).rand());
    EXPECT_EQ(pill.animator().sim().pose().w, fresh.pose().w) << "no cross-fade before the reseed";
}

TEST_F(BotAvatarBodyTest, AssistiveTechnologyHearsTheShapeAndTheMood) {
    QAccessible::setActive(true);
    // Qt owns and caches this interface, so it is not deleted here.
    QAccessibleInterface* pill = QAccessible::queryAccessibleInterface(&avatar("pill"));
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->text(QAccessible::Name), "Pill bot, sleeping");
    EXPECT_EQ(pill->role(), QAccessible::Graphic);
    // The spoken mood is worded apart from the property: "default" is heard as "idle".
    avatar("pill").setProperty("botState", "default");
    EXPECT_EQ(pill->text(QAccessible::Name), "Pill bot, idle");
    // The switch holds for the whole process, so it is turned back for the tests that follow.
    QAccessible::setActive(false);
}

} // namespace
} // namespace kivo

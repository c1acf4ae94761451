/*
 * Sends made-up mouse moves to windows and plain objects and checks which of them a
 * BotAvatarPointer notes. sendEvent delivers before it returns, so each test can read the pointer
 * on the next line without running an event loop.
 */
#include "render/mascot/bot_avatar_pointer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The same point serves as local and global position. The event may live on the stack because
// sendEvent, unlike postEvent, doesn't take ownership.
void move(QObject* receiver, QPointF at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &event);
}

} // namespace

TEST(BotAvatarPointer, MovesAndDragsOverAWindowAreKeptInItsOwnCoordinates) {
    BotAvatarPointer pointer;
    QWindow window;
    window.resize(300, 400);
    move(&window, {10, 390});
    EXPECT_FALSE(pointer.location()) << "nothing is noted before tracking starts";

    pointer.startTracking();
    move(&window, {10, 390});
    ASSERT_TRUE(pointer.location());
    EXPECT_EQ(*pointer.location(), QPointF(10, 390)); // y down, as the window has it
    move(&window, {42, 7}, Qt::LeftButton);
    EXPECT_EQ(*pointer.location(), QPointF(42, 7));
}

TEST(BotAvatarPointer, MovesToOtherReceiversAreNotWindowCoordinates) {
    BotAvatarPointer pointer;
    pointer.startTracking();
    QObject notAWindow;
    move(&notAWindow, {5, 5});
    EXPECT_FALSE(pointer.location());
}

TEST(BotAvatarPointer, StartingTwiceFiltersEachMoveOnce) {
    BotAvatarPointer pointer;
    pointer.startTracking();
    pointer.startTracking();
    EXPECT_TRUE(pointer.isTracking());
    // Connected after both starts, so a filter that handled the move twice would count 2.
    int noted = 0;
    QObject::connect(&pointer, &BotAvatarPointer::locationChanged, [&] { ++noted; });
    QWindow window;
    move(&window, {1, 2});
    EXPECT_EQ(noted, 1);
}

TEST(BotAvatarPointer, TheFilterLeavesEveryMoveToItsReceiver) {
    // A filter that returned true would swallow the event and leave this count at 0.
    struct Counting : QWindow {
        int moves = 0;
        void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    };
    BotAvatarPointer pointer;
    pointer.startTracking();
    Counting window;
    move(&window, {3, 4});
    EXPECT_EQ(window.moves, 1);
}

TEST(BotAvatarPointer, AReportedHoverIsTheLocation) {
    BotAvatarPointer pointer;
    // No startTracking here: a reported point counts without it.
    pointer.report({12.5, 30});
    EXPECT_EQ(pointer.location(), std::optional<QPointF>(QPointF(12.5, 30)));
}

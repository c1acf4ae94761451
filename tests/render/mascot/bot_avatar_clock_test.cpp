/*
 * Checks how a BotAvatarClock turns outside time into steps for its subscribers, and how it
 * starts, stops and counts frames. A test moves ManualClock's time forward, calls tick() by hand
 * and looks at what the callbacks recorded. The addresses in the shared ids array identify the
 * subscribers, and they also fix the order in which callbacks run.
 */
#include "render/mascot/bot_avatar_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kivo;

namespace {

// A clock whose time moves only when the test says so; ticks are run by hand.
struct ManualClock {
    // Starting at 100 rather than 0 shows up a clock that measures its first step from zero: that
    // step would come out as the capped 0.1, not 1/60.
    double now = 100;
    // The lambda captures this, so a ManualClock must stay where it was built.
    BotAvatarClock clock{[this] { return now; }};
};

int ids[4];

} // namespace

TEST(BotAvatarClock, StepsAreTheTimeSinceTheLastTickCappedAtATenth) {
    ManualClock m;
    std::vector<double> steps;
    m.clock.subscribe(&ids[0], [&](double dt) { steps.push_back(dt); });
    EXPECT_TRUE(m.clock.isRunning());
    m.now += 1.0 / 60;
    m.clock.tick();
    m.now += 2; // a stall
    m.clock.tick();
    m.clock.tick(); // no time at all
    ASSERT_EQ(steps.size(), 3u);
    // Adding 1/60 to 100 and subtracting again loses low bits, hence a tolerance here.
    EXPECT_NEAR(steps[0], 1.0 / 60, 1e-12);
    EXPECT_DOUBLE_EQ(steps[1], 0.1);
    EXPECT_DOUBLE_EQ(steps[2], 0);
    EXPECT_EQ(m.clock.frame(), 3);
}

TEST(BotAvatarClock, ARestartMeasuresFromTheRestartNotFromTheLastTickBeforeIt) {
    ManualClock m;
    std::vector<double> steps;
    m.clock.subscribe(&ids[0], [&](double dt) { steps.push_back(dt); });
    m.clock.unsubscribe(&ids[0]);
    m.now += 0.05;
    m.clock.subscribe(&ids[0], [&](double dt) { steps.push_back(dt); });
    m.now += 0.02;
    // Measured from the first subscription the step would be 0.07, still under the 0.1 cap, so a
    // wrong starting point cannot hide behind the cap.
    m.clock.tick();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0], 0.02, 1e-12);
}

TEST(BotAvatarClock, OneIdHoldsOneCallbackTheLatest) {
    ManualClock m;
    int first = 0;
    int second = 0;
    m.clock.subscribe(&ids[0], [&](double) { ++first; });
    m.clock.subscribe(&ids[0], [&](double) { ++second; });
    m.clock.tick();
    m.clock.tick();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST(BotAvatarClock, TheLastUnsubscribeStopsTheTimerAndTheFrameStays) {
    ManualClock m;
    int announced = 0;
    QObject::connect(&m.clock, &BotAvatarClock::frameChanged, [&] { ++announced; });
    m.clock.subscribe(&ids[0], [](double) {});
    m.clock.subscribe(&ids[1], [](double) {});
    m.clock.tick();
    m.clock.unsubscribe(&ids[2]); // never registered
    EXPECT_TRUE(m.clock.isRunning());
    m.clock.tick();
    m.clock.unsubscribe(&ids[0]);
    EXPECT_TRUE(m.clock.isRunning());
    m.clock.unsubscribe(&ids[1]);
    EXPECT_FALSE(m.clock.isRunning());
    EXPECT_EQ(m.clock.frame(), 2);
    EXPECT_EQ(announced, 2);
}

TEST(BotAvatarClock, ACallbackChangingTheSubscriptionsDoesNotDisturbItsTick) {
    ManualClock m;
    std::vector<int> calls;
    std::vector<qint64> framesSeen;
    QObject::connect(&m.clock, &BotAvatarClock::frameChanged, [&] { framesSeen.push_back(m.clock.frame()); });
    m.clock.subscribe(&ids[0], [&](double) {
        calls.push_back(0);
        m.clock.unsubscribe(&ids[0]); // destroys the stored callback while it runs
        // Uses its captures after its own entry is gone, so tick() has to run a callback that
        // outlives the removal.
        m.clock.subscribe(&ids[2], [&](double) { calls.push_back(2); });
    });
    m.clock.subscribe(&ids[1], [&](double) { calls.push_back(1); });
    m.clock.tick();
    // The one subscribed during the tick waits for the next.
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    // The signal comes once per tick, and the frame number has already advanced when it arrives.
    EXPECT_EQ(framesSeen, (std::vector<qint64>{1}));
    calls.clear();
    m.clock.tick();
    // Now ids[1] and the newcomer ids[2] run.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), 0) == calls.end());
}

TEST(BotAvatarClock, ACallbackRemovedByAnotherDuringATickIsNotCalled) {
    ManualClock m;
    // The map orders by address, so ids[0] runs before ids[1].
    bool secondCalled = false;
    m.clock.subscribe(&ids[0], [&](double) { m.clock.unsubscribe(&ids[1]); });
    m.clock.subscribe(&ids[1], [&](double) { secondCalled = true; });
    m.clock.tick();
    EXPECT_FALSE(secondCalled);
}

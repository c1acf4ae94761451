#include "ui/support/mascot_float.h"

#include "support/wait_for.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kivo {
namespace {

using testing::waitFor;

TEST(MascotFloatCurve, RisesEasedToTheTopAndSinksBack) {
    constexpr double half = 2.4;
    struct Case {
        double seconds;
        double phase;
    };
    for (const Case& c :
         {Case{0, 0}, Case{half / 4, 0.125}, Case{half / 2, 0.5}, Case{0.75 * half, 0.875}, Case{half, 1},
          Case{1.5 * half, 0.5}, Case{2 * half, 0}, Case{2.5 * half, 0.5}, Case{-1, 0}}) {
        EXPECT_NEAR(mascotFloatPhase(c.seconds, half), c.phase, 1e-12) << c.seconds;
    }
    EXPECT_EQ(mascotFloatPhase(1, 0), 0) << "no duration, no float";
    EXPECT_EQ(mascotFloatDrawnPhase(0.75 * half, half, 4), 0.75);
    EXPECT_EQ(mascotFloatDrawnPhase(half, half, 4), 0.75) << "the top is held as the last step";
}

// Walked from change to change, the drawn phase takes every step up and down once a period (the last
// one through the turn at the top), holds still between changes and changes right at each one:
// nothing wakes for a frame that draws the same.
TEST(MascotFloatCurve, EachChangeIsTheFirstMomentTheDrawnPhaseMoves) {
    for (const double half : {2.4, 3.2}) {
        for (const int steps : {2, 8, 64}) {
            double t = 0;
            int changes = 0;
            // One period, and the first change of the next.
            while (t < 2 * half) {
                const double drawn = mascotFloatDrawnPhase(t, half, steps);
                const double next = mascotFloatNextChange(t, half, steps);
                ASSERT_GT(next, t);
                ASSERT_NE(mascotFloatDrawnPhase(next, half, steps), drawn) << t << " " << steps;
                EXPECT_LT(std::abs(mascotFloatDrawnPhase(next, half, steps) - drawn), 1.5 / steps)
                    << "one step at a time";
                for (const double f : {0.25, 0.5, 0.99}) {
                    EXPECT_EQ(mascotFloatDrawnPhase(t + f * (next - t), half, steps), drawn) << t << " " << steps;
                }
                EXPECT_EQ(mascotFloatDrawnPhase(next - 1e-9, half, steps), drawn);
                t = next;
                ++changes;
            }
            EXPECT_EQ(changes, 2 * (steps - 1) + 1) << "half " << half << ", " << steps << " steps";
        }
    }
    EXPECT_TRUE(std::isinf(mascotFloatNextChange(1, 0, 8)));
    EXPECT_TRUE(std::isinf(mascotFloatNextChange(1, 2.4, 1))) << "one step never moves";
}

// From any moment, the next rest is the first moment the drawn phase is 0 again: the moment itself at
// rest, else the fall below the first step on the way down.
TEST(MascotFloatCurve, TheNextRestIsTheFirstMomentDrawnAtRest) {
    constexpr double half = 2.4;
    constexpr int steps = 8;
    // Below the first step the phase is under 1/8: eased, the first 0.25 of the rise.
    const double fall = 2 * half - 0.25 * half;
    struct Case {
        double seconds;
        double rest;
    };
    for (const Case& c :
         {Case{0, 0}, Case{0.2 * half, 0.2 * half}, Case{0.3 * half, fall}, Case{half, fall}, Case{1.5 * half, fall},
          Case{fall + 0.01, fall + 0.01}, Case{2 * half + 0.5 * half, 2 * half + fall}}) {
        const double rest = mascotFloatNextRest(c.seconds, half, steps);
        EXPECT_NEAR(rest, c.rest, 1e-9) << c.seconds;
        EXPECT_GE(rest, c.seconds);
        EXPECT_EQ(mascotFloatDrawnPhase(rest, half, steps), 0) << c.seconds;
        if (rest > c.seconds) {
            EXPECT_GT(mascotFloatDrawnPhase(rest - 1e-9, half, steps), 0) << "never early: " << c.seconds;
        }
    }
}

TEST(MascotFloatClock, FloatsOnTheGridWhileRunningAndRestsTheMomentItStops) {
    MascotFloat clock;
    clock.setDuration(60);
    clock.setSteps(4);
    int changes = 0;
    QObject::connect(&clock, &MascotFloat::phaseChanged, [&] { ++changes; });
    EXPECT_EQ(clock.phase(), 0);

    clock.setRunning(true);
    std::set<double> seen;
    ASSERT_TRUE(waitFor([&] {
        seen.insert(clock.phase());
        return seen.contains(0.5) && seen.contains(0.25) && clock.phase() == 0;
    })) << "the float rises and comes back to rest";
    for (const double phase : seen) EXPECT_EQ(phase * 4, std::round(phase * 4)) << phase;

    // Fine steps, so that it is off rest for most of the time before it stops.
    clock.setRunning(false);
    clock.setDuration(300);
    clock.setSteps(1000);
    clock.setRunning(true);
    ASSERT_TRUE(waitFor([&] { return clock.phase() > 0; }));
    clock.setRunning(false);
    EXPECT_EQ(clock.phase(), 0);
    const int stopped = changes;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(changes, stopped) << "a stopped float stays at rest";
}

// The mood's duration may be bound after the float starts running: at rest it takes the new one.
TEST(MascotFloatClock, AFloatAtRestTakesANewDurationAndOneOnItsWayKeepsItsOwn) {
    MascotFloat clock;
    clock.setSteps(1000);
    clock.setDuration(20'000);
    clock.setRunning(true);
    clock.setDuration(600);
    ASSERT_TRUE(waitFor([&] { return clock.phase() > 0.5; })) << "risen with the new duration";
    clock.setDuration(20'000);
    std::set<double> seen;
    ASSERT_TRUE(waitFor([&] {
        seen.insert(clock.phase());
        return clock.phase() == 0;
    })) << "back at rest with the duration it started with";
    EXPECT_GE(seen.size(), 3u) << "it sank through the steps";
}

// A float started while another of its duration is off rest waits at rest, then keeps the other's rhythm:
// on a grid of half its steps, it is drawn at the other's phase rounded down, after every change.
TEST(MascotFloatClock, AFloatStartedLaterRestsThenFloatsInStepWithTheOthers) {
    MascotFloat first;
    MascotFloat later;
    for (MascotFloat* clock : {&first, &later}) clock->setDuration(200);
    first.setSteps(8);
    later.setSteps(4);
    first.setRunning(true);
    ASSERT_TRUE(waitFor([&] { return first.phase() >= 0.5; }));
    later.setRunning(true);
    EXPECT_EQ(later.phase(), 0) << "it starts from rest";

    bool rested = false;
    bool risen = false;
    int checks = 0;
    ASSERT_TRUE(waitFor([&] {
        if (!rested) {
            EXPECT_EQ(later.phase(), 0) << "at rest until the rhythm is";
            rested = first.phase() == 0;
            return false;
        }
        if (later.phase() > 0) risen = true;
        if (risen) {
            EXPECT_EQ(later.phase(), std::floor(first.phase() * 4) / 4) << first.phase();
            ++checks;
        }
        return risen && checks > 20 && later.phase() == 0;
    })) << "it rose with the other and came back to rest";

    // Once every float of the duration stopped, the next one sets a rhythm of its own at once.
    first.setRunning(false);
    later.setRunning(false);
    later.setSteps(1000);
    later.setRunning(true);
    ASSERT_TRUE(waitFor([&] { return later.phase() > 0; }));
}

} // namespace
} // namespace kivo

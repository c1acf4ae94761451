/*
 * Drives the pose simulation with chosen seeds, moods, pointers and jump settings, and checks that
 * it repeats exactly and stays within its ranges. Repeatability is tested by putting two
 * simulations through the same busy script and comparing their poses after each step. The other
 * tests take the random wander, read through BotAvatarSimProbe, out of the pose, so that the fixed
 * part can be compared with a plain number. The start times are drawn from one generator in a
 * fixed order, so adding or moving a draw shifts the values after it.
 */
#include "bot_avatar_sim_probe.h"
#include "render/mascot/bot_avatar_easing.h"
#include "render/mascot/bot_avatar_sim.h"

#include "mascot_test_values.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

using namespace kivo;
using kivo::testing::frame;

namespace {

using std::numbers::pi;

// Stricter than comparing numbers: 0.0 and -0.0 differ here. Padding bytes may hold anything, so
// the size check must hold for memcmp to mean something; a new field in the pose needs a new
// count.
bool bitIdentical(const BotAvatarPose& a, const BotAvatarPose& b) {
    static_assert(sizeof(BotAvatarPose) == 19 * sizeof(double), "no padding to compare");
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A busy ten seconds: the pointer circles, the mood changes twice and the avatar is clicked.
void busyStep(BotAvatarSim& sim, int i) {
    // The input depends on the step number alone, so two simulations given the same i receive
    // exactly the same values. At 60 frames a second the mood changes at 3 s and 6.7 s, and the
    // click falls at 4.2 s, while working.
    const double t = i * frame;
    sim.setPointer(std::cos(t * 1.7), std::sin(t * 1.7), 0.5 + 0.5 * std::sin(t));
    if (i == 180) sim.setState(BotAvatarState::working);
    if (i == 252) sim.poke();
    if (i == 400) sim.setState(BotAvatarState::sleeping);
    sim.update(frame);
}

// Steps two simulations alike and reports the first step whose poses differ, or -1.
int firstDifference(BotAvatarSim& a, BotAvatarSim& b, int steps) {
    for (int i = 0; i < steps; ++i) {
        busyStep(a, i);
        busyStep(b, i);
        if (!bitIdentical(a.pose(), b.pose())) return i;
    }
    return -1;
}

} // namespace

TEST(BotAvatarSim, SameSeedAndInputsGiveBitIdenticalPoses) {
    BotAvatarSim a(0.5, BotAvatarState::default_);
    BotAvatarSim b(0.5, BotAvatarState::default_);
    EXPECT_EQ(firstDifference(a, b, 600), -1);

    // Only the first six decimals of a seed count.
    BotAvatarSim c(0.5, BotAvatarState::default_);
    // Scaled by a million, 0.5000004 is 500000.4, and the fraction is dropped.
    BotAvatarSim d(0.5000004, BotAvatarState::default_);
    EXPECT_EQ(BotAvatarSimProbe(d).rand(), BotAvatarSimProbe(c).rand());
    EXPECT_EQ(firstDifference(c, d, 600), -1);

    BotAvatarSim e(0.5, BotAvatarState::default_);
    BotAvatarSim f(0.6, BotAvatarState::default_);
    EXPECT_EQ(firstDifference(e, f, 600), 0) << "another seed moves otherwise from the first step";
}

TEST(BotAvatarSim, ConstructionDrawsInItsOrder) {
    // Seed 0.5 is generator seed 500001: t takes its first number, the hop phase its second, the
    // breath its third, the next blink its fourth.
    Mulberry32 rand(500001);
    // The expected times repeat the simulation's arithmetic on the same draws, which is why they
    // can be compared for equality.
    const double t = 10 * rand.next();
    // Two draws are passed over, the hop phase and the breath, to keep the later ones in place.
    rand.next();
    rand.next();
    const double blinkAt = t + 1 + 3 * rand.next();
    // Between 5 and 11 s ahead. The sleeping simulation below keeps this time.
    const double flipAt = t + 8 * (0.625 + 0.75 * rand.next());
    const double nodAt = t + 3 + 4 * rand.next();
    const double dartAt = t + 1 + 2 * rand.next();
    rand.next();                                                             // the laugh
    // Between 3 and 6.6 s ahead, replacing the time drawn above.
    const double defaultFlipAt = t + 0.6 * 8 * (0.625 + 0.75 * rand.next()); // entering the default mood

    const BotAvatarSim idle(0.5, BotAvatarState::default_);
    const BotAvatarSimProbe probe(idle);
    EXPECT_EQ(probe.t(), t);
    EXPECT_EQ(probe.blinkAt(), blinkAt);
    EXPECT_EQ(probe.nodAt(), nodAt);
    EXPECT_EQ(probe.dartAt(), dartAt);
    EXPECT_EQ(probe.flipAt(), defaultFlipAt);
    // Equal generators show that construction drew these nine numbers and no more.
    EXPECT_EQ(probe.rand(), rand);
    EXPECT_EQ(probe.flipDuration(), 1.236) << "the default jump's length";

    const BotAvatarSim sleeping(0.5, BotAvatarState::sleeping);
    EXPECT_EQ(BotAvatarSimProbe(sleeping).flipAt(), flipAt) << "only entering the default mood reschedules the jump";
    EXPECT_EQ(sleeping.pose().w, (std::array<double, 3>{0, 0, 1}));
}

TEST(BotAvatarSim, StepsAreCappedAtOneTwentieth) {
    BotAvatarSim sim(0.25, BotAvatarState::default_);
    const double before = BotAvatarSimProbe(sim).t();
    sim.update(1.0);
    EXPECT_NEAR(BotAvatarSimProbe(sim).t() - before, 0.05, 1e-12);
    // The second step counts in full and nothing of the first is made up for: 0.05 + 0.02 = 0.07.
    sim.update(0.02);
    EXPECT_NEAR(BotAvatarSimProbe(sim).t() - before, 0.07, 1e-12);
}

TEST(BotAvatarSim, CrossFadesByMood) {
    using enum BotAvatarState;
    struct Case {
        BotAvatarState from;
        BotAvatarState to;
        double seconds;
        bool soft; // cosine rather than cubic
    };
    const Case cases[] = {
        {default_, working, 0.45, false}, {working, default_, 0.5, false}, {default_, sleeping, 1.4, true},
        {sleeping, working, 0.8, true},   {sleeping, default_, 0.8, true}, {working, sleeping, 1.4, true},
    };
    for (const Case& c : cases) {
        const std::string name = json::rawValue(c.from).toStdString() + " to " + json::rawValue(c.to).toStdString();
        BotAvatarSim sim(0.3, c.from);
        sim.update(frame);
        sim.setState(c.to);
        EXPECT_EQ(sim.state(), c.to);
        EXPECT_EQ(sim.pose().w[stateIndex(c.from)], 1) << name << ": the weights move from the next step";
        // The longest fade takes 1.4 / 40 = 0.035 s a step, below the cap of 0.05. A capped step
        // would leave the fade behind the curve.
        const int steps = 40; // each below the step cap
        const double dt = c.seconds / steps;
        for (int i = 1; i <= steps; ++i) {
            sim.update(dt);
            const double x = double(i) / steps;
            // A quarter of the way through a soft fade the new mood weighs 0.5 - 0.5 * cos(pi /
            // 4), about 0.146.
            const double e = c.soft ? 0.5 - 0.5 * std::cos(pi * x) : BotAvatarEasing::cubic(x);
            EXPECT_NEAR(sim.pose().w[stateIndex(c.to)], e, 1e-9) << name << " at step " << i;
            EXPECT_NEAR(sim.pose().w[stateIndex(c.from)], 1 - e, 1e-9) << name << " at step " << i;
        }
        // Forty rounded steps may add up to slightly less than the whole fade. One more takes it
        // past the end, where the weights must be exactly 0 and 1.
        sim.update(dt);
        std::array<double, 3> oneHot{0, 0, 0};
        oneHot[stateIndex(c.to)] = 1;
        EXPECT_EQ(sim.pose().w, oneHot) << name;
    }
}

TEST(BotAvatarSim, RepeatingTheMoodChangesNothing) {
    BotAvatarSim sim(0.7, BotAvatarState::default_);
    for (int i = 0; i < 30; ++i) sim.update(frame);
    sim.setState(BotAvatarState::working);
    for (int i = 0; i < 10; ++i) sim.update(frame);
    // Copied 10 frames into a fade of 27, so a restarted fade or an extra random draw would set
    // the two apart.
    BotAvatarSim twin = sim;
    sim.setState(BotAvatarState::working); // in the middle of the fade
    EXPECT_EQ(firstDifference(sim, twin, 600), -1);
}

TEST(BotAvatarSim, ImmediateSleepTakesTheSleepingRestAtOnce) {
    BotAvatarSim sim(0.4, BotAvatarState::default_);
    // With the second that follows, this makes 2.5 s, less than the 3 s before the earliest
    // automatic jump.
    for (int i = 0; i < 90; ++i) sim.update(frame);
    const double yawBefore = BotAvatarSimProbe(sim).yawWander();
    // The second argument skips the fade, so the weights are right before any step.
    sim.setState(BotAvatarState::sleeping, true);
    EXPECT_EQ(sim.pose().w, (std::array<double, 3>{0, 0, 1}));
    for (int i = 0; i < 60; ++i) {
        sim.update(frame);
        const BotAvatarSimProbe probe(sim);
        ASSERT_LT(probe.flipP(), 0) << "no jump was under way";
        EXPECT_EQ(sim.pose().w, (std::array<double, 3>{0, 0, 1}));
        EXPECT_DOUBLE_EQ(sim.pose().y, 3) << "no bob while asleep, step " << i;
        EXPECT_NEAR(sim.pose().lookY, 1 + probe.lookYWander(), 1e-12) << "step " << i;
        EXPECT_NEAR(sim.pose().roll, 6 * degrees + probe.rollWander(), 1e-12) << "step " << i;
        // A nod adds its own pitch, so the rest position is only checked between nods.
        if (probe.nodP() < 0) {
            EXPECT_NEAR(sim.pose().pitch, -16 * degrees + probe.pitchWander(), 1e-12) << "step " << i;
        }
    }
    // The wanders drift from where they were into the sleeping mood's small range (7°).
    EXPECT_NE(BotAvatarSimProbe(sim).yawWander(), yawBefore);
}

TEST(BotAvatarSim, PointerToTheRightTurnsTheHeadBy22Degrees) {
    BotAvatarSim sim(0.8, BotAvatarState::sleeping);
    sim.setPointer(1, 0, 1);
    // Five seconds for the smoothed pointer and turn to settle before anything is measured.
    for (int i = 0; i < 300; ++i) sim.update(frame);
    double worst = 0;
    for (int i = 0; i < 600; ++i) {
        sim.update(frame);
        const BotAvatarSimProbe probe(sim);
        // At full pointer strength only a quarter of the wander is left on top of the 22 degrees.
        worst = std::max(worst, std::abs(probe.baseYaw() - (22 * degrees + probe.yawWander() / 4)));
    }
    // The base turn follows its moving target with a short lag.
    EXPECT_LT(worst, 0.3 * degrees);

    BotAvatarSim idle(0.8, BotAvatarState::default_);
    idle.setPointer(3, 0, 2); // clamped to 1.2 and 1
    for (int i = 0; i < 300; ++i) idle.update(frame);
    int checked = 0;
    for (int i = 0; i < 600; ++i) {
        idle.update(frame);
        const BotAvatarSimProbe probe(idle);
        if (probe.dartP() >= 0) continue; // a dart adds its own offset
        // The clamped pointer gives 4.5 * 1.2 = 5.4, plus a quarter of the wander.
        EXPECT_NEAR(idle.pose().lookX, 4.5 * 1.2 + probe.lookXWander() / 4, 1e-9) << "step " << i;
        ++checked;
    }
    // Makes sure that the darts skipped above did not leave the loop with next to nothing to
    // check.
    EXPECT_GT(checked, 100);
}

TEST(BotAvatarSim, JellyStaysWithinItsBoundsUnderAFastSweep) {
    // The pointer swings from one side to the other every half second, at 60 frames a second and at
    // the longest step.
    for (const double dt : {frame, 0.05}) {
        BotAvatarSim sim(0.1, BotAvatarState::default_);
        BotAvatarJumpConfig still;
        still.every = 0; // no jump squashes, so the width shows the jelly alone
        sim.setJump(still);
        double lowest = 0;
        double highest = 0;
        for (int i = 0; i * dt < 20; ++i) {
            // The whole part of twice the time picks the side: at 0.7 s it is 1, which is odd, so
            // the pointer is at -1.2.
            sim.setPointer(int(i * dt * 2) % 2 == 0 ? 1.2 : -1.2, 0, 1);
            sim.update(dt);
            const BotAvatarPose& pose = sim.pose();
            // The width is the breath's factor times 1 + jelly, so dividing by the one and
            // subtracting 1 gives the other.
            const double jelly = pose.sx / (1 + 0.008 * pose.breath) - 1;
            // Height gives way as width grows: a jelly of 0.1 widens the body by 10 % and lowers
            // it by 5.5 %.
            ASSERT_NEAR(pose.sy, (1 + 0.012 * pose.breath) * (1 - 0.55 * jelly), 1e-12) << "step " << i;
            lowest = std::min(lowest, jelly);
            highest = std::max(highest, jelly);
        }
        EXPECT_GE(lowest, -0.048 - 1e-12) << "step " << dt;
        EXPECT_LE(highest, 0.168 + 1e-12) << "step " << dt;
        // Keeps the bounds from being met by a body that hardly moves.
        EXPECT_GT(highest, 0.08) << "the sweep sets the body wobbling, step " << dt;
    }
}

TEST(BotAvatarSim, ReseedRestartsTheHistoryButKeepsTheJump) {
    struct Case {
        const char* what;
        double every;
    };
    // Setting the default interval again reschedules nothing, another interval does, and 0 removes
    // the jump time altogether. Reseeding has to end up right in all three cases.
    const Case cases[] = {{"default interval", 8}, {"own interval", 3}, {"no automatic jumps", 0}};
    for (const Case& c : cases) {
        BotAvatarJumpConfig jump;
        jump.height = 40;
        jump.spin = 2;
        jump.every = c.every;
        BotAvatarSim used(0.9, BotAvatarState::default_);
        used.setJump(jump);
        // Seven seconds take in both changes of mood and the click, so there is a history of hops,
        // turns and fades to forget.
        for (int i = 0; i < 420; ++i) busyStep(used, i);
        used.reseed(0.3, BotAvatarState::working);
        EXPECT_EQ(used.jumpConfig(), jump) << c.what;

        // A new simulation given the same settings is where the reseeded one must stand.
        BotAvatarSim fresh(0.3, BotAvatarState::working);
        fresh.setJump(jump);
        EXPECT_TRUE(bitIdentical(used.pose(), fresh.pose())) << c.what;
        EXPECT_EQ(BotAvatarSimProbe(used).flipAt(), BotAvatarSimProbe(fresh).flipAt()) << c.what;
        EXPECT_EQ(BotAvatarSimProbe(used).hopCount(), 0) << c.what;
        EXPECT_EQ(BotAvatarSimProbe(used).baseYaw(), 0) << c.what;
        // Equal poses at the start could still hide differences in the generator or in later event
        // times; ten more seconds bring them out.
        EXPECT_EQ(firstDifference(used, fresh, 600), -1) << c.what;
    }
}

// The timed events of the pose simulation: jumps, blinks, darts, hops, laughs and nods.

#include "bot_avatar_sim_probe.h"
#include "render/mascot/bot_avatar_sim.h"

#include "mascot_test_values.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace kivo;
using kivo::testing::frame;

namespace {

using std::numbers::pi;

// How far jumps and hops lift the avatar: its height with the idle bob and rest offset taken out, for
// a simulation that is not asleep and not cross-fading.
double lift(const BotAvatarSim& sim) {
    // y points down, so a jump of height 26 reads -26 at its top and standing on the ground reads
    // 0.
    return sim.pose().y - BotAvatarSimProbe(sim).bob();
}

// Steps until the condition holds, at most `limit` steps; false when it never did.
template <class Condition>
bool stepUntil(BotAvatarSim& sim, double dt, int limit, Condition done) {
    // The condition is tested after each step and not before the first, so at least one step is
    // always taken. Callers rely on this when they need the state just after an event began.
    for (int i = 0; i < limit; ++i) {
        sim.update(dt);
        if (done()) return true;
    }
    return false;
}

// The start values are those of standing still: no lift, full height, no spin. A crouch of -1
// means that the avatar has not left the ground yet.
struct JumpTrace {
    double seconds = 0;   // from the step it started to the step it ended
    double crouch = -1;   // running time when the avatar first left the ground
    double peak = 0;      // lowest lift
    double crouchSy = 1;  // lowest height scale before take-off
    double landingSy = 1; // lowest height scale after touching down
    double turn = 0;      // largest spin added to the base turn
    // The largest whirl and the largest laugh that the pose showed during the jump.
    double halo = 0;
    double laugh = 0;
};

// Follows the jump that has just started (its first step taken) in fine steps until it ends.
JumpTrace followJump(BotAvatarSim& sim, double dt) {
    JumpTrace trace;
    bool landed = false;
    // flipP is the jump's progress from 0 to 1 and is negative while no jump runs, which ends the
    // loop.
    for (int i = 0; BotAvatarSimProbe(sim).flipP() >= 0; ++i) {
        const BotAvatarSimProbe probe(sim);
        // Progress times length gives seconds: 0.5 of a jump of 1.236 s is 0.618 s after its
        // start.
        const double running = probe.flipP() * probe.flipDuration();
        const double up = lift(sim);
        // The margin keeps rounding, left over from subtracting the bob, from passing as a
        // take-off. This line must come before the next one, so that the first step in the air no
        // longer counts towards the crouch.
        if (up < -1e-9 && trace.crouch < 0) trace.crouch = running;
        if (trace.crouch < 0) trace.crouchSy = std::min(trace.crouchSy, sim.pose().sy);
        // Lift is also 0 during the crouch, so a landing only counts once a take-off has been
        // seen. After that the flag stays set, and the landing squash is measured to the end of
        // the jump.
        if (trace.crouch >= 0 && up > -1e-9) landed = true;
        if (landed) trace.landingSy = std::min(trace.landingSy, sim.pose().sy);
        trace.peak = std::min(trace.peak, up);
        // The head's own turn is taken out, which leaves only what the spin adds.
        trace.turn = std::max(trace.turn, sim.pose().yaw - probe.baseYaw());
        trace.halo = std::max(trace.halo, sim.pose().whirl);
        trace.laugh = std::max(trace.laugh, sim.pose().laugh);
        // The caller has already taken the starting step, so the update below is number i + 1
        // after it. When that update ends the jump, this is the time from start to end.
        trace.seconds = (i + 1) * dt;
        sim.update(dt);
        // Stops a jump that never ends, after about 100 s at a step of 1 ms, so that the test
        // fails on its numbers instead of hanging.
        if (i > 100'000) break;
    }
    return trace;
}

} // namespace

TEST(BotAvatarSimEvents, JumpProfiles) {
    struct Case {
        const char* what;
        bool click;
        BotAvatarJumpConfig jump;
        double seconds;
        double crouch;
        double peak;
    };
    // The expected length is the crouch, the flight, the pause and the squash after landing. In
    // the high and slow case that is 0.2 + 1.0 + 0.2, which leaves 0.42 of the 1.82 s for the
    // squash. For clicks the crouch lasts clickSquashTime, hence 0.1 in the fourth case.
    const Case cases[] = {
        {"automatic, default settings", false, {}, 1.236, 0.136, -26},
        {"click, default settings", true, {}, 1.21, 0.24, -26},
        {"automatic, high and slow with a pause on landing",
         false,
         {.height = 40, .time = 1.0, .land = 0.2},
         1.82,
         0.2,
         -40},
        {"click, short squashes and a pause", true, {.clickSquashTime = 0.1, .land = 0.1}, 1.03, 0.1, -26},
        {"automatic, sharp landing", false, {.squashEase = BotAvatarSquashEase::sharp}, 1.236, 0.136, -26},
    };
    // Starts, take-offs and ends are only seen at whole steps, so the times below are allowed one
    // and a half steps of error.
    const double dt = 0.001;
    for (const Case& c : cases) {
        BotAvatarSim sim(0.5, BotAvatarState::default_);
        sim.setJump(c.jump);
        if (c.click) {
            sim.poke();
            // followJump expects the first step to be taken. stepUntil has done so in the other
            // branch.
            sim.update(dt);
        } else {
            // The limit is 20 s. Entering the default mood puts the first jump at most 0.6 * 8 *
            // 1.375 = 6.6 s ahead, and none of these settings changes the interval.
            ASSERT_TRUE(stepUntil(sim, dt, 20'000, [&] { return BotAvatarSimProbe(sim).flipP() >= 0; })) << c.what;
        }
        EXPECT_EQ(BotAvatarSimProbe(sim).flipPoked(), c.click) << c.what;
        EXPECT_NEAR(BotAvatarSimProbe(sim).flipDuration(), c.seconds, 1e-12) << c.what;
        const JumpTrace trace = followJump(sim, dt);
        EXPECT_NEAR(trace.seconds, c.seconds, 1.5 * dt) << c.what;
        EXPECT_NEAR(trace.crouch, c.crouch, 1.5 * dt) << c.what;
        EXPECT_NEAR(trace.peak, c.peak, 1e-3) << c.what;
        EXPECT_LT(trace.crouchSy, 0.85) << c.what << ": crouches before take-off";
        EXPECT_LT(trace.landingSy, c.jump.squashEase == BotAvatarSquashEase::sharp ? 0.9 : 0.85)
            << c.what << ": squashes on landing";
        EXPECT_NEAR(trace.turn, 2 * pi, 1e-6) << c.what << ": one whole turn";
        EXPECT_NEAR(trace.halo, 1, 1e-3) << c.what;
        EXPECT_GT(trace.laugh, 0.9) << c.what << ": the spin opens the mouth";
    }
}

TEST(BotAvatarSimEvents, SpinSettings) {
    struct Case {
        double spin;
        double turn;
        double halo;
    };
    // The spin setting counts whole turns, so 2 gives 4 pi. Without a spin the halo stays away
    // too, yet the height is the same in both cases.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 4 * pi, 1}}) {
        BotAvatarSim sim(0.2, BotAvatarState::default_);
        sim.setJump({.spin = c.spin});
        sim.poke();
        sim.update(0.001);
        const JumpTrace trace = followJump(sim, 0.001);
        EXPECT_NEAR(trace.turn, c.turn, 1e-6) << "spin " << c.spin;
        EXPECT_NEAR(trace.halo, c.halo, 1e-3) << "spin " << c.spin;
        if (c.spin == 0) {
            EXPECT_EQ(trace.laugh, 0) << "no spin, no open mouth";
        }
        EXPECT_NEAR(trace.peak, -26, 1e-3) << "spin " << c.spin;
    }
}

TEST(BotAvatarSimEvents, ClicksDuringTheFirstSixtyPercentChangeNothing) {
    BotAvatarSim sim(0.6, BotAvatarState::default_);
    ASSERT_TRUE(stepUntil(sim, frame, 1200, [&] { return BotAvatarSimProbe(sim).flipP() >= 0; }));
    int clicks = 0;
    // One step moves the progress by frame / 1.236, about 0.0135. Stopping that much before 0.6
    // keeps rounding at the limit out of the test and still leaves some 43 steps to click on.
    while (BotAvatarSimProbe(sim).flipP() < 0.6 - frame / 1.236) {
        // Two copies of the same moment, of which only one is clicked. The original goes on
        // unclicked, so each round tests a click in an otherwise untouched jump.
        BotAvatarSim clicked = sim;
        BotAvatarSim twin = sim;
        clicked.poke();
        // Two seconds outlast the rest of the jump, so a click that was stored and played after
        // landing would show as well.
        for (int i = 0; i < 120; ++i) {
            clicked.update(frame);
            twin.update(frame);
            ASSERT_EQ(clicked.pose(), twin.pose()) << "a click at " << BotAvatarSimProbe(sim).flipP();
        }
        ++clicks;
        sim.update(frame);
    }
    EXPECT_GT(clicks, 40);
    ASSERT_TRUE(stepUntil(sim, frame, 60, [&] { return BotAvatarSimProbe(sim).flipP() >= 0.6; }));
    // Read before the click, which reschedules the automatic jump.
    const double flipAt = BotAvatarSimProbe(sim).flipAt();
    sim.poke();
    const BotAvatarSimProbe probe(sim);
    EXPECT_EQ(probe.flipP(), 0) << "restarts from the crouch";
    EXPECT_TRUE(probe.flipPoked());
    // The length changes from the automatic 1.236 s to that of a clicked jump.
    EXPECT_NEAR(probe.flipDuration(), 1.21, 1e-12);
    EXPECT_NE(probe.flipAt(), flipAt) << "and puts off the next automatic jump";
    // The shortest possible wait: 1.1 * 8 * 0.625 = 5.5 s.
    EXPECT_GE(probe.flipAt() - probe.t(), 1.1 * 8 * 0.625);
}

TEST(BotAvatarSimEvents, NoAutomaticJumpsWithoutAnInterval) {
    BotAvatarJumpConfig off;
    off.every = 0;
    BotAvatarSim sim(0.5, BotAvatarState::default_);
    BotAvatarSim twin(0.5, BotAvatarState::default_);
    sim.setJump(off);
    twin.setJump(BotAvatarJumpConfig::defaults); // the same interval: nothing rescheduled
    EXPECT_EQ(BotAvatarSimProbe(sim).rand(), BotAvatarSimProbe(twin).rand()) << "switching jumps off draws no number";
    EXPECT_TRUE(std::isinf(BotAvatarSimProbe(sim).flipAt()));

    // One minute, while the default interval of 8 never waits longer than 8 * 1.375 = 11 s.
    for (int i = 0; i < 3600; ++i) {
        // Entering the default mood normally schedules a jump; with jumps switched off it must not
        // bring them back.
        if (i == 1800) {
            sim.setState(BotAvatarState::working);
            sim.setState(BotAvatarState::default_);
        }
        sim.update(frame);
        ASSERT_LT(BotAvatarSimProbe(sim).flipP(), 0) << "an automatic jump at step " << i;
    }
    sim.poke();
    sim.update(frame);
    EXPECT_GE(BotAvatarSimProbe(sim).flipP(), 0) << "a click still jumps";
    // Nor does a click, which otherwise sets the time of the next automatic jump.
    EXPECT_TRUE(std::isinf(BotAvatarSimProbe(sim).flipAt()));
}

TEST(BotAvatarSimEvents, BlinksAndDartsPauseInSleep) {
    BotAvatarSim sim(0.35, BotAvatarState::default_);
    int blinks = 0;
    int darts = 0;
    double wokeAt = -1;
    bool blinkAfterWaking = false;
    bool dartAfterWaking = false;
    // Ten seconds awake, thirty asleep and ten awake again.
    for (int i = 0; i < 60 * 50; ++i) {
        if (i == 600) sim.setState(BotAvatarState::sleeping);
        if (i == 2400) sim.setState(BotAvatarState::default_);
        // The probe holds a reference, so after the update it shows the new values. The two times
        // are copied first because a change in them is the sign that a blink or a dart has just
        // started and the next one was scheduled.
        const BotAvatarSimProbe probe(sim);
        const double blinkAt = probe.blinkAt();
        const double dartAt = probe.dartAt();
        sim.update(frame);
        const double sleeping = sim.pose().w[2];
        // The first step at which sleep weighs less than half. Waking fades over 0.8 s along a
        // cosine, so this comes about 0.4 s after the change of mood.
        if (i >= 2400 && sleeping < 0.5 && wokeAt < 0) wokeAt = probe.t();
        if (probe.blinkAt() != blinkAt) {
            ++blinks;
            EXPECT_LT(sleeping, 0.5) << "a blink at step " << i;
            if (wokeAt >= 0 && !blinkAfterWaking) {
                blinkAfterWaking = true;
                // Equal, not merely near: an event that fell due during sleep must start in that
                // very step and not be scheduled anew.
                EXPECT_EQ(probe.t(), wokeAt) << "the overdue blink comes as soon as the eyes may open";
            }
        }
        if (probe.dartAt() != dartAt) {
            ++darts;
            EXPECT_LT(sleeping, 0.5) << "a dart at step " << i;
            if (wokeAt >= 0 && !dartAfterWaking) {
                dartAfterWaking = true;
                EXPECT_EQ(probe.t(), wokeAt);
            }
        }
        // The first 600 steps after the change are left out, so the fade and a blink begun before
        // it have time to end.
        if (i > 1200 && i < 2400) {
            EXPECT_EQ(sim.pose().blinkL, 0) << "no blinks in sleep";
        }
    }
    EXPECT_GT(blinks, 3);
    EXPECT_GT(darts, 3);
    EXPECT_TRUE(blinkAfterWaking);
    EXPECT_TRUE(dartAfterWaking);
}

TEST(BotAvatarSimEvents, WinksAndDoubleBlinks) {
    BotAvatarSim sim(0.15, BotAvatarState::default_);
    // Indexed by wink + 1: left winks, blinks of both eyes, right winks.
    int winks[3] = {0, 0, 0};
    std::vector<double> starts;
    // Five minutes, so that the rarer winks and double blinks turn up among the random draws.
    for (int i = 0; i < 60 * 300; ++i) {
        const double blinkAt = BotAvatarSimProbe(sim).blinkAt();
        sim.update(frame);
        const BotAvatarSimProbe probe(sim);
        if (probe.blinkAt() != blinkAt) {
            starts.push_back(probe.t());
            // A wink takes twice as long as a blink.
            EXPECT_EQ(probe.blinkDuration(), probe.wink() == 0 ? 0.17 : 0.34);
        }
        if (probe.blinkP() < 0) continue;
        const BotAvatarPose& pose = sim.pose();
        ASSERT_GT(pose.blinkL + pose.blinkR, 0);
        switch (probe.wink()) {
        case 1: // only the right eye closes
            EXPECT_EQ(pose.blinkL, 0);
            EXPECT_GT(pose.blinkR, 0);
            break;
        case -1:
            EXPECT_EQ(pose.blinkR, 0);
            EXPECT_GT(pose.blinkL, 0);
            break;
        default:
            EXPECT_EQ(pose.blinkL, pose.blinkR);
        }
        ++winks[probe.wink() + 1];
    }
    EXPECT_GT(winks[0], 0) << "a left wink";
    EXPECT_GT(winks[2], 0) << "a right wink";
    int doubles = 0;
    for (size_t i = 1; i < starts.size(); ++i) {
        const double gap = starts[i] - starts[i - 1];
        // Starts lie either about 0.28 s or at least 2.2 s apart, so any limit between the two
        // tells a double blink from two single ones.
        if (gap < 0.5) {
            ++doubles;
            // A blink can only start on a step, hence the tolerance of one frame.
            EXPECT_NEAR(gap, 0.28, frame) << "the second of a double blink";
        } else {
            EXPECT_GE(gap, 2.2 - 1e-9);
        }
    }
    EXPECT_GT(doubles, 0);
}

TEST(BotAvatarSimEvents, WorkingHopsEveryThirdHighAndSpinning) {
    BotAvatarSim sim(0.45, BotAvatarState::working);
    struct Hop {
        double peak = 0;
        double turn = 0;
        double roll = 0; // the largest tilt, with its sign
    };
    // Ten hops contain three high ones and end with a low one, so the count of three is seen to
    // begin again.
    std::vector<Hop> hops(10);
    // Finer than the display rate, so that some step falls close enough to each hop's top to meet
    // the tolerance of 1e-3.
    const double dt = 1.0 / 240;
    while (BotAvatarSimProbe(sim).hopCount() < int(hops.size())) {
        sim.update(dt);
        const BotAvatarSimProbe probe(sim);
        // The step just taken may have ended the tenth hop. Without this check the index below
        // would run past the vector.
        if (probe.hopCount() >= int(hops.size())) break;
        Hop& hop = hops[size_t(probe.hopCount())];
        hop.peak = std::min(hop.peak, lift(sim));
        hop.turn = std::max(hop.turn, sim.pose().yaw - probe.baseYaw());
        if (std::abs(sim.pose().roll) > std::abs(hop.roll)) hop.roll = sim.pose().roll;
    }
    for (size_t n = 0; n < hops.size(); ++n) {
        // n counts from 0, so the third hop is n = 2.
        const bool big = n % 3 == 2; // the 3rd, 6th, 9th hop
        EXPECT_NEAR(hops[n].peak, big ? -26 : -18, 1e-3) << "hop " << n + 1;
        if (big) {
            EXPECT_NEAR(hops[n].turn, 2 * pi, 1e-3) << "hop " << n + 1;
        } else {
            EXPECT_EQ(hops[n].turn, 0) << "hop " << n + 1;
        }
        // The tilt changes side with each hop, starting at +6 degrees.
        EXPECT_NEAR(hops[n].roll, (n % 2 == 0 ? 6 : -6) * degrees, 1e-5) << "hop " << n + 1;
    }
}

TEST(BotAvatarSimEvents, HoppingLandsAndStopsAfterWork) {
    BotAvatarSim sim(0.45, BotAvatarState::working);
    const double dt = 1.0 / 240;
    // Waits for the second half of the second hop, so that the change of mood comes while a hop is
    // under way.
    ASSERT_TRUE(stepUntil(sim, dt, 2000, [&] {
        return BotAvatarSimProbe(sim).hopCount() == 1 && BotAvatarSimProbe(sim).hopPhase() >= 0.5;
    }));
    sim.setState(BotAvatarState::default_);
    double phase = BotAvatarSimProbe(sim).hopPhase();
    double landingSy = 1;
    for (;;) {
        sim.update(dt);
        const BotAvatarSimProbe probe(sim);
        if (probe.hopPhase() == 0) break;
        // Together with the upper limit below, this also bounds the loop: a phase that stood still
        // or ran on would fail here.
        ASSERT_GT(probe.hopPhase(), phase) << "the hop plays on";
        phase = probe.hopPhase();
        ASSERT_LT(phase, 1.22);
        // The flight ends at phase 1. From there to 1.22 the avatar stands on the ground and only
        // its squash plays.
        if (phase >= 1) {
            EXPECT_NEAR(lift(sim), 0, 1e-9) << "down at phase " << phase;
            landingSy = std::min(landingSy, sim.pose().sy);
        }
    }
    // A step adds dt / 0.68, about 0.006, so the last phase seen lies at most that far below 1.22.
    // A hop cut short would stop earlier.
    EXPECT_GT(phase, 1.22 - dt / 0.68);
    EXPECT_EQ(BotAvatarSimProbe(sim).hopGain(), 0);
    EXPECT_LT(landingSy, 0.9) << "the landing squash plays out";
    EXPECT_EQ(BotAvatarSimProbe(sim).hopCount(), 1);
    for (int i = 0; i < 240; ++i) {
        sim.update(dt);
        ASSERT_EQ(BotAvatarSimProbe(sim).hopPhase(), 0) << "no more hops";
        // An automatic jump may begin in the default mood and lifts the avatar by itself, so the
        // height is only checked outside one.
        if (BotAvatarSimProbe(sim).flipP() < 0) {
            ASSERT_NEAR(lift(sim), 0, 1e-9);
        }
    }
}

TEST(BotAvatarSimEvents, LaughsNeverDropBelowASpinsFloor) {
    BotAvatarSim sim(0.55, BotAvatarState::working);
    BotAvatarJumpConfig jump;
    jump.lean = 0;
    sim.setJump(jump);
    int fadingDuringSpin = 0;
    int laughs = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        const BotAvatarSimProbe probe(sim);
        // A new jump as soon as the last has ended, so that the hops' laughs and the spins overlap
        // in many ways.
        if (probe.flipP() < 0) sim.poke();
        const double before = sim.pose().laugh;
        const bool laughing = probe.laughP() >= 0;
        sim.update(frame);
        if (!laughing && probe.laughP() >= 0) ++laughs;
        if (probe.flipP() < 0) continue;
        // The jump's own arc; its spin keeps the mouth open at least this wide.
        const double u = (probe.flipP() * probe.flipDuration() - jump.clickSquashTime) / jump.time;
        const double arc = std::sin(pi * std::clamp(u, 0.0, 1.0));
        // The pose only moves part of the way to its target in each step: 1 - exp(-0.5), about
        // 0.39 at 60 frames a second. Dividing by that share recovers the target, so a rise from
        // 0.2 to 0.397 stands for a target of 0.7. The smoothed laugh itself may lag below the
        // arc.
        const double target = before + (sim.pose().laugh - before) / (1 - std::exp(-30 * frame));
        EXPECT_GE(target, arc - 1e-9) << "step " << i;
        // Counts the steps that matter: a laugh near its end while the spin is near its top.
        // Without any of them the check above would prove little.
        if (probe.laughP() > 0.85 && arc > 0.9) ++fadingDuringSpin;
    }
    EXPECT_GT(laughs, 10);
    EXPECT_GT(fadingDuringSpin, 0) << "a laugh faded out while a spin was in the air";
}

TEST(BotAvatarSimEvents, SleepingNodsSlowly) {
    BotAvatarSim sim(0.65, BotAvatarState::sleeping);
    std::vector<double> starts;
    double deepest = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        // Kept as a value from before the step, so that only the change from no nod to a nod
        // counts as a start.
        const bool nodding = BotAvatarSimProbe(sim).nodP() >= 0;
        sim.update(frame);
        const BotAvatarSimProbe probe(sim);
        if (!nodding && probe.nodP() >= 0) starts.push_back(probe.t());
        // Taking out the sleeping rest of -16 degrees and the slow wander leaves the nod alone.
        deepest = std::min(deepest, sim.pose().pitch - (-16 * degrees + probe.pitchWander()));
    }
    // Four starts give three gaps to measure. With gaps of up to 8 s, forty seconds have room for
    // them.
    ASSERT_GE(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 4 - 1e-9);
        // A nod that falls due between two steps starts on the next one, up to a frame late.
        EXPECT_LE(starts[i] - starts[i - 1], 8 + frame);
    }
    EXPECT_NEAR(deepest, -13 * degrees, 0.05 * degrees);
}

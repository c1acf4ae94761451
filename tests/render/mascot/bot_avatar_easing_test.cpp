/*
 * Pins the easing curves to values worked out by hand, then the rest pose of each state. The curve
 * checks come in two passes: a table of landmark points, and a fine scan of every squash curve for
 * its highest value. The pose checks compare whole poses where they can, so a field that strays
 * from its default fails too.
 */
#include "render/mascot/bot_avatar_easing.h"
#include "render/mascot/bot_avatar_pose.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace kivo;

TEST(BotAvatarEasing, CurvesAtTheirLandmarks) {
    using enum BotAvatarSquashEase;
    struct Case {
        const char* what;
        double value;
        double expected;
    };
    // A damped sine e^(−3.15t)·sin(8.43t) is flat where tan(8.43t) = 8.43/3.15, which gives t ≈
    // 1.213/8.43 ≈ 0.144.
    const double bouncyPeak = std::atan(8.43 / 3.15) / 8.43; // where its derivative is 0
    // The halo rows bracket two ramps, 0.1 to 0.26 and 0.66 to 0.9, with one half at their middles
    // 0.18 and 0.78. Pulse does not end at rest: 49·e⁻⁵/4 is about 0.083.
    const Case cases[] = {
        {"cubic 0", BotAvatarEasing::cubic(0), 0},
        {"cubic 0.25", BotAvatarEasing::cubic(0.25), 0.0625},
        {"cubic 0.5", BotAvatarEasing::cubic(0.5), 0.5},
        {"cubic 0.75", BotAvatarEasing::cubic(0.75), 0.9375},
        {"cubic 1", BotAvatarEasing::cubic(1), 1},
        {"sharp 0", BotAvatarEasing::squash(sharp, 0), 1},
        {"sharp 0.5", BotAvatarEasing::squash(sharp, 0.5), 0.25},
        {"sharp 1", BotAvatarEasing::squash(sharp, 1), 0},
        {"pulse 0", BotAvatarEasing::squash(pulse, 0), 0},
        {"pulse peak", BotAvatarEasing::squash(pulse, 2.0 / 7), 1},
        {"pulse 1", BotAvatarEasing::squash(pulse, 1), 49 * std::exp(-5.0) / 4},
        {"soft 0", BotAvatarEasing::squash(soft, 0), 0},
        {"soft 0.5", BotAvatarEasing::squash(soft, 0.5), 1},
        {"soft 1", BotAvatarEasing::squash(soft, 1), 0},
        {"bouncy 0", BotAvatarEasing::squash(bouncy, 0), 0},
        {"bouncy first crossing", BotAvatarEasing::squash(bouncy, std::numbers::pi / 8.43), 0},
        {"halo 0", BotAvatarEasing::halo(0), 0},
        {"halo 0.1", BotAvatarEasing::halo(0.1), 0},
        {"halo 0.18", BotAvatarEasing::halo(0.18), 0.5},
        {"halo 0.26", BotAvatarEasing::halo(0.26), 1},
        {"halo 0.5", BotAvatarEasing::halo(0.5), 1},
        {"halo 0.66", BotAvatarEasing::halo(0.66), 1},
        {"halo 0.78", BotAvatarEasing::halo(0.78), 0.5},
        {"halo 0.9", BotAvatarEasing::halo(0.9), 0},
        {"halo 1", BotAvatarEasing::halo(1), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-12) << c.what;
    // Each landing curve reaches 1 (bouncy to within its rounded divisor) and no higher.
    for (const BotAvatarSquashEase ease : allCases<BotAvatarSquashEase>()) {
        double highest = 0;
        // With 7000 steps the grid hits the peaks of pulse (2/7 is i = 2000) and soft (i = 3500)
        // exactly.
        for (int i = 0; i <= 7000; ++i) highest = std::max(highest, BotAvatarEasing::squash(ease, i / 7000.0));
        EXPECT_NEAR(highest, 1, 2e-3) << json::rawValue(ease).toStdString();
    }
    EXPECT_GT(BotAvatarEasing::squash(bouncy, bouncyPeak), 0.998);
    // At 0.5 the sine's argument is 4.215, past π, so the curve is in its negative half.
    EXPECT_LT(BotAvatarEasing::squash(bouncy, 0.5), 0) << "bouncy overshoots below rest";
}

TEST(BotAvatarPose, RestPoses) {
    const double degrees = std::numbers::pi / 180;
    const BotAvatarPose sleeping = BotAvatarPose::rest(BotAvatarState::sleeping);
    EXPECT_DOUBLE_EQ(sleeping.pitch, -16 * degrees);
    EXPECT_DOUBLE_EQ(sleeping.roll, 6 * degrees);
    EXPECT_EQ(sleeping.y, 3);
    EXPECT_EQ(sleeping.lookX, 0);
    EXPECT_EQ(sleeping.lookY, 1);
    // The 1 sits at the state's index in botAvatarStates, whose order is checked at the end of
    // this test.
    EXPECT_EQ(sleeping.w, (std::array<double, 3>{0, 0, 1}));
    EXPECT_EQ(sleeping.sx, 1);
    EXPECT_EQ(sleeping.eyeOpen, 1);

    // Only pitch and w are set, so the comparison also demands that all other fields keep their
    // defaults.
    BotAvatarPose working;
    working.pitch = 5 * degrees;
    working.w = {0, 1, 0};
    EXPECT_EQ(BotAvatarPose::rest(BotAvatarState::working), working);
    EXPECT_EQ(BotAvatarPose::rest(BotAvatarState::default_), BotAvatarPose{});
    EXPECT_EQ(botAvatarStates,
              (std::array{BotAvatarState::default_, BotAvatarState::working, BotAvatarState::sleeping}));
}

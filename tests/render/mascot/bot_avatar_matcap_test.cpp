#include "render/mascot/bot_avatar_matcap.h"

#include "mascot_test_values.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

using namespace kivo;
using kivo::testing::inf;
using kivo::testing::notANumber;
using kivo::testing::standard;

namespace {

PlasticRig restRig(double lx, double ly) {
    PlasticRig rig;
    rig.lx = lx;
    rig.ly = ly;
    return rig;
}

// A rig turned by yaw and pitch as the frame drawing turns it, cosines kept away from zero.
PlasticRig turnedRig(double yawDegrees, double pitchDegrees, double lightDegrees) {
    const double yaw = yawDegrees * std::numbers::pi / 180;
    const double pitch = pitchDegrees * std::numbers::pi / 180;
    const auto away = [](double c) { return std::abs(c) < 0.22 ? (c < 0 ? -0.22 : 0.22) : c; };
    PlasticRig rig;
    rig.cy = away(std::cos(yaw));
    rig.sy = std::sin(yaw);
    rig.cp = away(std::cos(pitch));
    rig.sp = std::sin(pitch);
    rig.facing = std::cos(yaw) * std::cos(pitch);
    rig.lx = std::sin(lightDegrees * std::numbers::pi / 180);
    rig.ly = -std::cos(lightDegrees * std::numbers::pi / 180);
    return rig;
}

Vec3 normalised(const Vec3& v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << what << " component " << i;
}

double brightness(const Matcap& matcap, int column, int row) {
    const float* t = &matcap[size_t((row * MATCAP_M + column) * 3)];
    return double(t[0]) + t[1] + t[2];
}

// The column of the brightest texel: which side the highlight sits on.
int brightestColumn(const Matcap& matcap) {
    int best = 0;
    double most = -1;
    for (int r = 0; r < MATCAP_M; ++r) {
        for (int c = 0; c < MATCAP_M; ++c) {
            if (brightness(matcap, c, r) > most) {
                most = brightness(matcap, c, r);
                best = c;
            }
        }
    }
    return best;
}

} // namespace

TEST(BotAvatarMatcap, SpecularExponentsFollowTheSpread) {
    const struct {
        double spread;
        int sharp;
        int broad;
    } cases[] = {{1.55, 62, 5}, {0.4, 90, 20}, {2.5, 33, 3}, {1, 90, 8}};
    for (const auto& c : cases) {
        const MatcapExponents e = matcapExponents(c.spread);
        EXPECT_EQ(e.sharp, c.sharp) << "spread " << c.spread;
        EXPECT_EQ(e.broad, c.broad) << "spread " << c.spread;
    }
}

TEST(BotAvatarMatcap, ToneLookupCoversItsRangeAndTakesTheFirstEntryForNaN) {
    EXPECT_NEAR(toneLut()[0], 2.01, 0.005);
    EXPECT_NEAR(toneLut()[2047], 254.97, 0.005);
    const struct {
        double out;
        int index;
    } cases[] = {{-inf, 0},      {-1, 0},     {0, 0},    {notANumber, 0}, {1, 819},
                 {2.4999, 2047}, {2.5, 2047}, {7, 2047}, {inf, 2047}};
    for (const auto& c : cases) EXPECT_EQ(toneIndex(c.out), c.index) << "out " << c.out;
    // The shoulder keeps the curve rising all the way.
    for (size_t i = 1; i < toneLut().size(); ++i) ASSERT_GT(toneLut()[i], toneLut()[i - 1]) << "entry " << i;
}

TEST(BotAvatarMatcap, PowerTablesHoldTheirExponentsPowers) {
    const auto cube = powLut(3);
    EXPECT_EQ((*cube)[0], 0);
    EXPECT_DOUBLE_EQ((*cube)[512], 0.125);
    EXPECT_EQ((*cube)[1024], 1);
    EXPECT_EQ((*powLut(0))[0], 1);
    // A table stays valid after the tables were dropped wholesale.
    for (int e = 100; e < 140; ++e) powLut(e);
    EXPECT_DOUBLE_EQ((*cube)[256], 1.0 / 64);
    EXPECT_DOUBLE_EQ((*powLut(3))[256], 1.0 / 64);
}

TEST(BotAvatarMatcap, TexelsBeyondTheApronKeepTheirValuesAndTheApronHasFlatNormals) {
    Matcap matcap;
    matcap.fill(-1);
    // Light straight from the viewer, no highlight or rim: a texel's colour depends on n.z alone.
    BotAvatarCapFrame frame;
    frame.L = frame.V = frame.H = frame.W = {0, 0, 1};
    frame.U = frame.A = {1, 0, 0};
    frame.B = {0, 1, 0};
    const BotAvatarMaterial matte{0, 0, 1, 0};
    buildMatcap(matcap, {0.5, 0.5, 0.5}, frame, matte);

    const auto at = [&matcap](int column, int row) { return matcap[size_t((row * MATCAP_M + column) * 3)]; };
    for (const auto& [c, r] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {6, 6}})
        EXPECT_EQ(at(c, r), -1) << "corner texel (" << c << ", " << r << ")";
    // With z = 0 the diffuse term is the wrap alone: (0.29 / 1.29) × 0.85 on an ambient of 0.3.
    const double flat = 0.5 * (0.3 + 0.29 / 1.29 * 0.85);
    for (const auto& [c, r] : {std::pair{63, 32}, {32, 63}, {0, 31}})
        EXPECT_EQ(at(c, r), toneLut()[size_t(toneIndex(flat))]) << "apron texel (" << c << ", " << r << ")";
    EXPECT_GT(at(32, 32), at(63, 32)); // facing the light
}

TEST(BotAvatarMatcap, TheHighlightSitsTowardsTheLight) {
    const struct {
        const char* what;
        PlasticRig rig;
        bool left;
    } cases[] = {
        {"front, light from the left", turnedRig(0, 20, 265), true},
        {"front, light from the upper right", turnedRig(0, 20, 45), false},
        {"turned 35°, light from the left", turnedRig(35, 20, 265), true},
        // Seen from straight behind, the cap's x runs right to left on screen: the lit side is its +x.
        {"back, light from the left", turnedRig(180, 20, 265), false},
    };
    const Vec3 red{0.6, 0.05, 0.05};
    for (const auto& c : cases) {
        Matcap matcap{};
        buildMatcap(matcap, red, capFrame(c.rig), standard);
        EXPECT_EQ(brightestColumn(matcap) < 32, c.left) << c.what;
    }
}

TEST(BotAvatarCapFrame, ViewAndLightFollowTheTurn) {
    // At rest the cap frame is the view frame.
    for (const double light : {0.0, 45.0, 265.0}) {
        const double lx = std::sin(light * std::numbers::pi / 180);
        const double ly = -std::cos(light * std::numbers::pi / 180);
        const BotAvatarCapFrame frame = capFrame(restRig(lx, ly));
        expectNear(frame.V, {0, 0, 1}, "V at rest");
        expectNear(frame.U, {lx, ly, 0}, "U at rest");
        expectNear(frame.L, {lx * 0.6691306063588582, ly * 0.6691306063588582, 0.7431448254773942}, "L at rest");
    }

    // The back facing the viewer reverses z, so the viewer still sees a lit front.
    const BotAvatarCapFrame back = capFrame(turnedRig(180, 0, 265));
    expectNear(back.V, {0, 0, 1}, "V from behind");
    EXPECT_GT(back.L[2], 0);
    EXPECT_GT(back.L[0], 0) << "the light from screen left falls on the cap's +x from behind";

    // Turning edge-on fades the light's depth: halved at facing 0.08, gone at 0.
    PlasticRig rig = restRig(-0.6, 0.8);
    rig.facing = 0.08;
    expectNear(capFrame(rig).L,
               normalised({-0.6 * 0.6691306063588582, 0.8 * 0.6691306063588582, 0.5 * 0.7431448254773942}),
               "L at facing 0.08");
    rig.facing = 0;
    expectNear(capFrame(rig).L, {-0.6, 0.8, 0}, "L at facing 0");

    // The light is given in the avatar's frame; a quarter roll turns it back.
    rig = restRig(1, 0);
    rig.roll = std::numbers::pi / 2;
    expectNear(capFrame(rig).U, {0, -1, 0}, "U after a quarter roll");
}

TEST(BotAvatarCapFrame, AZeroLightDirectionGivesZeroVectorsRatherThanNaNs) {
    const BotAvatarCapFrame frame = capFrame(restRig(0, 0));
    expectNear(frame.U, {0, 0, 0}, "U");
    expectNear(frame.A, {0, 0, 0}, "A");
    expectNear(frame.W, {0, 0, 1}, "W");
    expectNear(frame.L, {0, 0, 1}, "L");
}

/*
 * Checks when a mascot's matcap is rebuilt and when it is kept, how a new one fades in over later
 * draws, how shadow strength becomes occlusion factors, and how the slices of the body's side are
 * ordered, filled and placed. The matcap tests call advanceMatcap repeatedly on one PlasticState,
 * which carries the built matcap, the shown mix and the version counters from draw to draw, so the
 * number and order of calls decide the outcome. The occlusion and slice tests need no such history
 * and compare results with values worked out from the inputs.
 */
#include "render/mascot/bot_avatar_plastic.h"
#include "render/mascot/plastic_state.h"

#include "mascot_test_values.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kivo;
using kivo::testing::standard;

namespace {

const BotColor baseColour(120, 200, 90);

// Fixes ly and leaves the remaining fields at their defaults, so two rigs made here differ in lx
// alone.
PlasticRig rigWithLight(double lx) {
    PlasticRig rig;
    rig.lx = lx;
    rig.ly = 0.1;
    return rig;
}

// Each call with another light than the last rebuilds; the same light keeps the matcap.
struct Driver {
    std::unique_ptr<PlasticState> state = std::make_unique<PlasticState>();
    double light = -0.9;

    bool draw(bool change) {
        // Alternates between two lights: the first change goes from -0.9 to -1.0, the next one
        // back to -0.9. The threshold lies between the two, so no doubles are tested for equality,
        // and two changing draws in a row still get different lights.
        if (change) light = light < -0.95 ? -0.9 : -1.0;
        const PlasticRig rig = rigWithLight(light);
        return advanceMatcap(*state, capFrame(rig), rig, baseColour, standard);
    }

    // Draws until the cross-fade ends; how many draws it took, the building one included.
    int fadeLength() {
        int draws = 1;
        // The limit of 100 ends the loop if blendT never reaches 1; the count then fails the
        // comparison with the expected length, which is 10 at most.
        while (state->blendT < 1 && draws < 100) {
            draw(false);
            ++draws;
        }
        return draws;
    }
};

} // namespace

TEST(PlasticState, TheLightFrameMayDriftByLessThanOneFortyEighthPerComponent) {
    const PlasticRig rig = rigWithLight(-0.9);
    const BotAvatarCapFrame frame = capFrame(rig);
    // 1/48 is about 0.02083, so a change of 0.02 keeps the matcap and one of 0.021 rebuilds it,
    // upwards or downwards. Both calls get the same rig, so the frame alone decides.
    const struct {
        const char* what;
        size_t vector; // 0 = L, 1 = V
        size_t component;
        double change;
        bool rebuilds;
    } cases[] = {
        {"L.x + 0.02", 0, 0, 0.02, false},   {"L.x + 0.021", 0, 0, 0.021, true}, {"L.z - 0.02", 0, 2, -0.02, false},
        {"L.z - 0.021", 0, 2, -0.021, true}, {"V.y + 0.02", 1, 1, 0.02, false},  {"V.y - 0.021", 1, 1, -0.021, true},
    };
    for (const auto& c : cases) {
        auto state = std::make_unique<PlasticState>();
        ASSERT_TRUE(advanceMatcap(*state, frame, rig, baseColour, standard));
        // Starting again from the frame the state was built with keeps one case's drift out of the
        // next.
        BotAvatarCapFrame moved = frame;
        (c.vector == 0 ? moved.L : moved.V)[c.component] += c.change;
        EXPECT_EQ(advanceMatcap(*state, moved, rig, baseColour, standard), c.rebuilds) << c.what;
        EXPECT_EQ(state->version, c.rebuilds ? 2 : 1) << c.what;
    }
}

TEST(PlasticState, TheLightColourAndMaterialMustMatchExactly) {
    const PlasticRig rig = rigWithLight(-0.9);
    const BotAvatarCapFrame frame = capFrame(rig);
    PlasticRig lightNudged = rig;
    // Far less than the drift the frame is allowed, and the frame itself stays the same here: the
    // rig's own light is compared without tolerance.
    lightNudged.lx += 1e-12;
    BotColor shadedBase = baseColour;
    shadedBase.hsl = BotColor::HSL{100, 50, 50};
    BotAvatarMaterial moreRim = standard;
    moreRim.rim += 1e-9;
    const struct {
        const char* what;
        PlasticRig rig;
        BotColor baseColour;
        BotAvatarMaterial material;
        bool rebuilds;
    } cases[] = {
        {"the same", rig, baseColour, standard, false},
        {"light nudged", lightNudged, baseColour, standard, true},
        {"colour carrying its HSL numbers", rig, shadedBase, standard, true},
        {"rim nudged", rig, baseColour, moreRim, true},
    };
    for (const auto& c : cases) {
        auto state = std::make_unique<PlasticState>();
        ASSERT_TRUE(advanceMatcap(*state, frame, rig, baseColour, standard)) << "the first draw always builds";
        EXPECT_EQ(advanceMatcap(*state, frame, c.rig, c.baseColour, c.material), c.rebuilds) << c.what;
    }
}

TEST(PlasticState, ABuildFadesInOverTheDrawsSinceThePreviousUpToTen) {
    {
        Driver first;
        ASSERT_TRUE(first.draw(true));
        EXPECT_EQ(first.state->blendT, 1) << "the first build shows at once";
        EXPECT_EQ(first.state->mcMix, first.state->mc);
        EXPECT_EQ(first.state->mixVersion, 1);
    }
    const struct {
        int gap; // draws from the previous build to this one
        int fade;
    } cases[] = {{1, 1}, {2, 2}, {4, 4}, {6, 6}, {7, 7}, {10, 10}, {30, 10}};
    for (const auto& c : cases) {
        Driver driver;
        driver.draw(true);
        // Makes gap - 1 draws that keep the matcap, so the next build comes gap draws after the
        // first: for gap 4, three kept draws and then the build.
        for (int i = 1; i < c.gap; ++i) ASSERT_FALSE(driver.draw(false));
        const Matcap before = driver.state->mcMix;
        ASSERT_TRUE(driver.draw(true));
        EXPECT_EQ(driver.state->blendFrames, c.fade) << "gap " << c.gap;
        EXPECT_EQ(driver.state->mcPrev, before) << "the fade starts from what was shown";
        // A fade of one draw is already complete in the building draw, so the mix equals the new
        // matcap at once.
        if (c.fade > 1) {
            EXPECT_NE(driver.state->mcMix, driver.state->mc) << "gap " << c.gap;
        }
        EXPECT_EQ(driver.fadeLength(), c.fade) << "gap " << c.gap;
        EXPECT_EQ(driver.state->mcMix, driver.state->mc) << "gap " << c.gap;
    }
}

TEST(PlasticState, ABuildDuringAFadeStartsFromWhatIsShown) {
    Driver driver;
    driver.draw(true);
    // Nine kept draws put the next build ten draws after the first, which gives the longest fade.
    for (int i = 1; i < 10; ++i) driver.draw(false);
    driver.draw(true); // fades over 10
    driver.draw(false);
    const Matcap halfway = driver.state->mcMix;
    const int mixVersion = driver.state->mixVersion;
    ASSERT_TRUE(driver.draw(true)); // 2 draws after: fades over 2
    EXPECT_EQ(driver.state->mcPrev, halfway);
    EXPECT_EQ(driver.state->blendFrames, 2);
    EXPECT_EQ(driver.state->mixVersion, mixVersion + 2) << "the build and the fade's step each count";
    EXPECT_FALSE(driver.state->near) << "the side fills are remade from the new matcap";
}

TEST(PlasticState, OcclusionFactorsFollowTheShadow) {
    // The factor is 1 - aoK * (1 - code / 255), held at 0 from below. With aoK 1.3, code 58 would
    // give about -0.004 and so becomes 0, while code 59 gives about 0.0008: these two rows sit on
    // either side of the clamp.
    const struct {
        double shadow;
        double aoK;
        int code;
        float factor;
    } cases[] = {
        {0.35, 0.42, 0, 0.58f},
        {0.35, 0.42, 255, 1.f},
        {2, 1.3, 0, 0.f},
        {2, 1.3, 58, 0.f},
        {2, 1.3, 59, float(1 - 1.3 * (1 - 59.0 / 255))},
        {2, 1.3, 255, 1.f},
        {0, 0, 0, 1.f},
    };
    for (const auto& c : cases) {
        PlasticState state;
        EXPECT_DOUBLE_EQ(updateOcclusion(state, c.shadow), c.aoK) << "shadow " << c.shadow;
        EXPECT_FLOAT_EQ(state.aoMul[size_t(c.code)], c.factor) << "shadow " << c.shadow << ", code " << c.code;
    }
}

TEST(PlasticSlices, SideSlicesRunFromTheFarFaceTowardsTheViewer) {
    PlasticRig front;
    PlasticRig back;
    back.facing = -0.3;
    const auto frontSlices = plasticSideSlices(front);
    const auto backSlices = plasticSideSlices(back);
    // The 16 slices leave out the face nearest the viewer: z = 1 from the front, z = -1 from the
    // back.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(frontSlices[size_t(i)].j, i);
        EXPECT_DOUBLE_EQ(frontSlices[size_t(i)].z, i / 8.0 - 1);
        EXPECT_EQ(backSlices[size_t(i)].j, 16 - i);
        EXPECT_DOUBLE_EQ(backSlices[size_t(i)].z, 1 - i / 8.0) << "from +1 down to -0.875";
    }

    // The fills from the viewer's side: the back, the rim around the middle, the near flank.
    const auto fills = [](const auto& slices) {
        std::vector<PlasticSideFill> list;
        for (const PlasticSlice& slice : slices) list.push_back(slice.fill);
        return list;
    };
    // From the front, the first eight slices run from z = -1 to -0.125, the next four from 0 to
    // 0.375 and the last four from 0.5 to 0.875. From the back the signs of z turn round, but the
    // order of the fills stays.
    std::vector<PlasticSideFill> expected(8, PlasticSideFill::far);
    expected.insert(expected.end(), 4, PlasticSideFill::rim);
    expected.insert(expected.end(), 4, PlasticSideFill::near);
    EXPECT_EQ(fills(frontSlices), expected);
    EXPECT_EQ(fills(backSlices), expected);
}

TEST(PlasticSlices, EachSliceIsTheOutlineScaledByTheProfileAndPushedToItsDepth) {
    PlasticRig rig;
    rig.cy = 0.8;
    rig.sy = 0.6;
    rig.cp = 0.9;
    rig.sp = 0.4358898943540674;
    rig.halfDepth = 10;
    rig.cap = 0.9;
    for (const PlasticSlice& slice : plasticSideSlices(rig)) {
        // The grid's centre lands on the depth axis.
        const QPointF centre = slice.transform.map(QPointF(50, 50));
        // At z = -1 the centre lands on about (-6, 3.487), and below, m11 is 0.8 * 0.9 = 0.72; at
        // z = 0 the centre is the origin and m11 is the full 0.8.
        EXPECT_NEAR(centre.x(), 10 * 0.6 * slice.z, 1e-12) << "j " << slice.j;
        EXPECT_NEAR(centre.y(), -10 * 0.4358898943540674 * 0.8 * slice.z, 1e-12) << "j " << slice.j;
        EXPECT_NEAR(slice.transform.m11(), 0.8 * pillowProfile(slice.z, 0.9), 1e-12) << "j " << slice.j;
    }
    // The profile is full in the middle and falls to the cap at both faces; a depth beyond a face,
    // such as 1.5, stays at the cap.
    EXPECT_DOUBLE_EQ(pillowProfile(0, 0.9), 1);
    EXPECT_DOUBLE_EQ(pillowProfile(-1, 0.9), 0.9);
    EXPECT_DOUBLE_EQ(pillowProfile(1, 0.9), 0.9);
    EXPECT_DOUBLE_EQ(pillowProfile(1.5, 0.9), 0.9);
}

/*
 * Checks the whirl ribbon from plan to paint. planWhirl turns a pose and settings into an optional
 * plan, one for the front half and one for the back, whose runs hold the samples. whirlSample is
 * also checked alone for width, fade and band opacity, and whirlBands turns a plan into gradient
 * fills. Tests that need other settings alter a copy of the on constant.
 */
#include "render/mascot/bot_avatar_whirl.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kivo;

namespace {

using std::numbers::pi;

// Only the whirl fields are set; the rest of the pose keeps its defaults.
BotAvatarPose spinning(double whirl, double angle = 0) {
    BotAvatarPose pose;
    pose.whirl = whirl;
    pose.whirlAngle = angle;
    return pose;
}

} // namespace

TEST(Whirl, StrengthDecidesWhetherAndHowStrongly) {
    // In these rows f is pose times strength, capped at 1: 1 × 0.02 gives 0.02 and 3 × 1 gives 1.
    // The product 0.005 gives no plan while 0.02 does, so the cut-off lies between them.
    const struct {
        double pose;
        double strength;
        std::optional<double> f;
    } cases[] = {{1, 0, std::nullopt}, {0, 1, std::nullopt}, {0.005, 1, std::nullopt}, {0.02, 1, 0.02}, {1, 0.02, 0.02},
                 {3, 1, 1.0},          {1, 1, 1.0}};
    for (const auto& c : cases) {
        BotAvatarWhirl whirl = BotAvatarWhirl::on;
        whirl.strength = c.strength;
        // Both halves must decide alike, or the ribbon would appear on one side only.
        for (const bool front : {false, true}) {
            const auto plan = planWhirl(spinning(c.pose), 0, -1, front, whirl);
            // Fatal because the comparison below dereferences c.f, which holds a value only if
            // this check passed.
            ASSERT_EQ(plan.has_value(), c.f.has_value()) << c.pose << " × " << c.strength;
            if (plan) {
                EXPECT_DOUBLE_EQ(plan->f, *c.f) << c.pose << " × " << c.strength;
            }
        }
    }
}

TEST(Whirl, HalvesSplitTheSegmentsBetweenThem) {
    const auto front = planWhirl(spinning(1, 0.3), 0, -1, true, BotAvatarWhirl::on);
    const auto back = planWhirl(spinning(1, 0.3), 0, -1, false, BotAvatarWhirl::on);
    ASSERT_TRUE(front && back);
    int segments = 0;
    for (const auto* plan : {&*front, &*back}) {
        for (const WhirlRun& run : plan->runs) {
            // first and last are both inclusive. A run from 3 to 5 covers three segments and
            // carries four samples, one more than its segments.
            segments += run.last - run.first + 1;
            EXPECT_EQ(run.samples.size(), size_t(run.last - run.first + 2));
        }
    }
    // Summed over both halves, a segment dropped or claimed twice where the halves meet shifts the
    // total.
    EXPECT_EQ(segments, WHIRL_SEGMENTS);
    EXPECT_GT(front->ry, back->ry); // the back half's ellipse is flatter
    // Dividing cancels the radius the halves share and leaves the two flattening factors, a ratio
    // of about 1.33.
    EXPECT_DOUBLE_EQ(front->ry / back->ry, 1.14 / 0.86);

    // A short ribbon placed wholly below the centre: one front run, nothing behind.
    BotAvatarWhirl shortRibbon = BotAvatarWhirl::on;
    // At this length the ribbon spans 0.1 × 1.55 × pi, about 0.49 radians, short enough to stay
    // within one half.
    shortRibbon.length = 0.1;
    const auto below = planWhirl(spinning(1, -1.2), 0, -1, true, shortRibbon);
    const auto behind = planWhirl(spinning(1, -1.2), 0, -1, false, shortRibbon);
    ASSERT_TRUE(below && behind);
    ASSERT_EQ(below->runs.size(), 1u);
    EXPECT_EQ(below->runs[0].first, 0);
    EXPECT_EQ(below->runs[0].last, WHIRL_SEGMENTS - 1);
    // A half with nothing to draw still has a plan: strength decides whether the plan exists,
    // position decides its runs.
    EXPECT_TRUE(behind->runs.empty());
    // The extra sample ends the run just past its last segment.
    const auto& samples = below->runs[0].samples;
    const double step = 0.1 * 1.55 * pi / WHIRL_SEGMENTS;
    // The final gap is one regular step plus 0.012 radians.
    EXPECT_NEAR(samples.back().theta - samples[samples.size() - 2].theta, step + 0.012, 1e-12);
}

TEST(Whirl, StripeAndCoreDimAwayFromTheLight) {
    const double mid = 0.7;
    // The two calls differ only in the fourth argument, by half a turn, so the ratios isolate the
    // light: band 3 keeps 0.4 of its lit opacity and band 4 keeps 0.15.
    const WhirlSample lit = whirlSample(0.3, 1, mid, mid, 1, 1);
    const WhirlSample away = whirlSample(0.3, 1, mid, mid + pi, 1, 1);
    EXPECT_NEAR(away.alpha[3] / lit.alpha[3], 0.4, 1e-12);
    EXPECT_NEAR(away.alpha[4] / lit.alpha[4], 0.15, 1e-12);
    for (const size_t band : {0u, 1u, 2u, 5u}) EXPECT_DOUBLE_EQ(away.alpha[band], lit.alpha[band]);
    // The tail: no taper left, a third of the opacity.
    const WhirlSample tail = whirlSample(1, 1, pi / 2, mid, 1, 1);
    EXPECT_DOUBLE_EQ(tail.fade, 0);
    // Zero fade does not hide the tail, since band 2 still has 0.72 × 0.3 = 0.216.
    EXPECT_DOUBLE_EQ(tail.alpha[2], 0.72 * 0.3);
    // The sine makes the width ripple by up to 18 percent: sin(10.2) is about -0.70, so the width
    // here is about 1.75.
    EXPECT_NEAR(tail.width, 2 * (1 + 0.18 * std::sin(10.2)), 1e-12);
}

TEST(Whirl, StopLocationsAlwaysRise) {
    // Wrapping past the start and standing still both still rise.
    const std::vector<QPointF> points{{1, 0}, {0, 1}, {0, 1}, {-1, 0}, {0, -1}, {1, -0.001}, {1, 0.001}};
    // Locations are fractions of a turn from the start angle. The repeated point would give 0.25
    // twice, so the second is raised by 0.0001. The last point has wrapped to about 0.00016 and
    // must be lifted above its neighbour at about 0.99984, yet stay within 1.
    const auto locations = whirlStopLocations(points, 0);
    ASSERT_EQ(locations.size(), points.size());
    EXPECT_DOUBLE_EQ(locations[0], 0);
    EXPECT_DOUBLE_EQ(locations[1], 0.25);
    EXPECT_DOUBLE_EQ(locations[2], 0.2501);
    for (size_t i = 1; i < locations.size(); ++i) EXPECT_GT(locations[i], locations[i - 1]) << i;
    // Qt accepts gradient stops only from 0 to 1.
    EXPECT_LE(locations.back(), 1.0);

    for (const bool front : {false, true}) {
        const auto plan = planWhirl(spinning(1, 2.1), -1, 0, front, BotAvatarWhirl::on);
        ASSERT_TRUE(plan);
        const auto bands = whirlBands(*plan, WhirlInk::of(BotColor(88, 166, 232)), front);
        // A run paints six bands in front and five behind.
        EXPECT_EQ(bands.size(), plan->runs.size() * (front ? 6 : 5));
        for (const WhirlBand& band : bands) {
            const QGradientStops stops = band.fill.stops();
            for (qsizetype i = 1; i < stops.size(); ++i) EXPECT_GT(stops[i].first, stops[i - 1].first);
        }
    }
}

TEST(Whirl, InkIsShadedFromTheBody) {
    const BotColor body(88, 166, 232);
    const WhirlInk& ink = WhirlInk::of(body);
    EXPECT_EQ(ink.base, body.shade(0.1, 0.02));
    EXPECT_EQ(ink.light, body.shade(0.3, 0.04));
    // The one negative lightness step; darkening adds some saturation of its own on top of the
    // 0.08.
    EXPECT_EQ(ink.dark, body.shade(-0.22, 0.08));
    EXPECT_EQ(ink.halo, body.shade(0.2, 0));
}

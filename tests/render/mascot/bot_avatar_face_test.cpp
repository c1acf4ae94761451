/*
 * Checks the features that faceFeatures() derives from a pose: eyes as dots, lines or laughing
 * curves, and the mouth. Features are placed on a sphere of radius 30, so the expected positions
 * and widths come from its geometry. The eyes come first, left before right, and a mouth follows
 * them, an order the tests rely on when they index the result.
 */
#include "render/mascot/bot_avatar_face.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kivo;

namespace {

using std::numbers::pi;

// Where a feature's own origin lands in the face's frame.
QPointF centreOf(const FaceFeature& feature) {
    // Mapping the origin leaves only the transform's translation, whatever its scale.
    return feature.placement.transform.map(QPointF(0, 0));
}

// Lists raw path elements, which for a path of straight segments are its vertices.
std::vector<QPointF> pointsOf(const QPainterPath& path) {
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    return points;
}

} // namespace

TEST(FaceFeatures, OpenEyesAreDotsOnEitherSide) {
    const struct {
        BotAvatarFace face;
        double y;
        size_t features;
    } cases[] = {{BotAvatarFace::eyes, 1, 2}, {BotAvatarFace::mouth, -3.5, 3}};
    for (const auto& c : cases) {
        const auto features = faceFeatures(BotAvatarPose(), c.face);
        ASSERT_EQ(features.size(), c.features);
        for (size_t e = 0; e < 2; ++e) {
            const FaceFeature& eye = features[e];
            EXPECT_FALSE(eye.mouth);
            // At height y the sphere's cross-section shrinks by cos(asin(y/30)): for y = −3.5 that
            // is about 0.993, which puts the eye at x ≈ ±12.42 instead of ±12.5.
            EXPECT_DOUBLE_EQ(eye.lineWidth, 12.6);
            // At x = ±12.5 on the sphere, seen from the front: the sphere's own curve narrows it a little.
            const double atHeight = std::cos(std::asin(c.y / 30));
            EXPECT_NEAR(centreOf(eye).x(), (e == 0 ? -12.5 : 12.5) * atHeight, 1e-9);
            EXPECT_NEAR(centreOf(eye).y(), c.y, 1e-9);
            EXPECT_DOUBLE_EQ(eye.placement.opacity, 1);
            EXPECT_LE(eye.path.boundingRect().width(), 0.05); // a dot: a stroke of almost no length
        }
    }
}

TEST(FaceFeatures, ClosedEyesAreLinesAndBlinksCloseOneSide) {
    const auto lineAt = [](const FaceFeature& eye) {
        const auto points = pointsOf(eye.path);
        // Guards front() and back() below. ASSERT leaves only this lambda, so the calling test
        // carries on after a failure.
        ASSERT_EQ(points.size(), 9u);
        EXPECT_DOUBLE_EQ(points.front().x(), -5.4);
        EXPECT_DOUBLE_EQ(points.back().x(), 5.4);
        for (const QPointF& p : points) EXPECT_DOUBLE_EQ(p.y(), 0.6);
        EXPECT_DOUBLE_EQ(eye.lineWidth, 2.8);
    };
    BotAvatarPose shut;
    shut.eyeOpen = 0;
    for (const FaceFeature& eye : faceFeatures(shut, BotAvatarFace::eyes)) lineAt(eye);

    BotAvatarPose wink;
    wink.blinkL = 1;
    const auto features = faceFeatures(wink, BotAvatarFace::eyes);
    ASSERT_EQ(features.size(), 2u);
    // blinkL shuts the first feature alone; the other eye keeps the open dot's line width.
    lineAt(features[0]);
    EXPECT_DOUBLE_EQ(features[1].lineWidth, 12.6);
}

TEST(FaceFeatures, TurningAwayNarrowsAndDropsFeatures) {
    BotAvatarPose pose;
    pose.yaw = pi / 2;
    const auto features = faceFeatures(pose, BotAvatarFace::eyes);
    // Its angle is asin(12.5/30) + π/2, beyond a quarter turn, so its cosine is negative.
    ASSERT_EQ(features.size(), 1u); // the right eye has turned behind the sphere
    const double width = features[0].placement.transform.m11();
    // The left eye starts at the opposite angle, so the same turn brings it towards the front: the
    // cosine equals 12.5/30 ≈ 0.417.
    EXPECT_NEAR(width, std::cos(std::asin(-12.5 / 30) + pi / 2), 1e-12);
    EXPECT_NEAR(width, 0.42, 0.005);
    EXPECT_DOUBLE_EQ(features[0].placement.opacity, 1);

    // Right at the edge a feature fades before it goes.
    EXPECT_FALSE(placeFaceFeature(0, 0, std::acos(0.02), 0));
    // Turning the front point by acos(c) leaves it a cosine of c towards the viewer: 0.02 is
    // dropped, 0.1 is half faded.
    const auto fading = placeFaceFeature(0, 0, std::acos(0.1), 0);
    ASSERT_TRUE(fading);
    EXPECT_NEAR(fading->opacity, 0.5, 1e-12);
}

TEST(FaceFeatures, MouthNumbers) {
    BotAvatarPose sleeping = BotAvatarPose::rest(BotAvatarState::sleeping);
    sleeping.breath = 1;
    BotAvatarPose working = BotAvatarPose::rest(BotAvatarState::working);
    working.y = -26;
    const struct {
        const char* name;
        BotAvatarPose pose;
        Mouth expected;
    } cases[] = {{"sleeping, breath in", sleeping, {3.38, 0, 0, -4.5, 0, 4.5}},
                 {"working, top of a jump", working, {11.88, 0, 0.66, 2.0, 0, 21.62}}};
    for (const auto& c : cases) {
        const Mouth m = mouthNumbers(c.pose);
        EXPECT_DOUBLE_EQ(m.hw, c.expected.hw) << c.name;
        EXPECT_DOUBLE_EQ(m.t0, c.expected.t0) << c.name;
        EXPECT_DOUBLE_EQ(m.a, c.expected.a) << c.name;
        EXPECT_DOUBLE_EQ(m.yt, c.expected.yt) << c.name;
        EXPECT_DOUBLE_EQ(m.ab, c.expected.ab) << c.name;
        EXPECT_DOUBLE_EQ(m.yb, c.expected.yb) << c.name;
        const auto features = faceFeatures(c.pose, BotAvatarFace::mouth);
        ASSERT_TRUE(features.back().mouth) << c.name;
        // The feature carries the very numbers its path was built from, so they can stand in for
        // the path as a key.
        EXPECT_EQ(*features.back().mouth, m) << c.name;
        // With the winding rule, overlapping pieces that run the same way stay filled; odd-even
        // would cut a hole where they overlap.
        EXPECT_EQ(features.back().path.fillRule(), Qt::WindingFill);
    }
    // −0.0 equals 0.0, so both must hash alike or equal mouths would miss each other in a hash
    // table.
    EXPECT_EQ(qHash(Mouth{-0.0, 0, 0, 0, 0, 0}), qHash(Mouth{}));
}

TEST(FaceFeatures, AnEyesFaceNeverDrawsAMouth) {
    for (const BotAvatarState state : botAvatarStates) {
        BotAvatarPose pose = BotAvatarPose::rest(state);
        pose.laugh = 1;
        for (const FaceFeature& feature : faceFeatures(pose, BotAvatarFace::eyes)) EXPECT_FALSE(feature.mouth);
    }
}

TEST(FaceFeatures, TheEyeKeyOfALaughingJumpIsExact) {
    BotAvatarPose pose = BotAvatarPose::rest(BotAvatarState::working);
    pose.laugh = 1;
    pose.y = -26;
    const auto features = faceFeatures(pose, BotAvatarFace::eyes);
    ASSERT_FALSE(features.empty());
    // hw 6.2, y0 0.7, y1 −15.4: C = −770 puts the key far below what 32 bits hold.
    const int64_t expected = 310 + 2000 * 35 - int64_t(4'000'000) * 770;
    // Each number enters as fiftieths: 6.2 gives 310, 0.7 gives 35 and −15.4 gives −770. The sum
    // is −3,079,929,690, while 32 bits end at −2,147,483,648.
    EXPECT_EQ(features[0].eyeKey, expected);
    EXPECT_LT(expected, int64_t(INT32_MIN));
    const auto points = pointsOf(features[0].path);
    EXPECT_DOUBLE_EQ(points.front().x(), -6.2);
    EXPECT_DOUBLE_EQ(points.front().y(), 0.7);
    EXPECT_DOUBLE_EQ(points[4].y(), -7.35); // the curve's middle: (y0 + y1) / 2
}

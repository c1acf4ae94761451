/*
 * Checks how one avatar frame is drawn, first as numbers and transforms worked out for a pose,
 * then as pixels painted into an image. The geometry tests call the transform functions directly,
 * while most pixel tests paint through drawnFrame onto a transparent square and count or compare
 * what landed there. A render state can outlive a draw, so pictures that must not influence each
 * other get a fresh one. Plastic shading also depends on a shared form cache filled by a
 * background worker, so its test needs a strict order: hold the worker, draw, release it, drain
 * it, draw again.
 */
#include "render/mascot/bot_avatar_form_cache.h"
#include "render/mascot/bot_avatar_frame.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <optional>

using namespace kivo;

namespace {

using std::numbers::pi;
constexpr double box = 100;
// The picture is larger than the avatar's box by the overscan factor, and the product is cut to
// whole pixels. The loops below use it for both width and height.
const int side = int(box * BOT_AVATAR_OVERSCAN);

BotAvatarPose turned(double yaw, double pitch = 0) {
    BotAvatarPose pose;
    pose.yaw = yaw;
    pose.pitch = pitch;
    return pose;
}

BotAvatarDrawConfig config(BotAvatarType type, BotAvatarShading shading) {
    BotAvatarDrawConfig cfg(type);
    cfg.shading = shading;
    cfg.scale = 1;
    return cfg;
}

// Taking the state from the caller lets a test draw twice with the same one and see what the first
// draw left for the second. The painter is ended before the image is returned, so no painting is
// still active on it.
QImage drawnFrame(const BotAvatarPose& pose, const BotAvatarDrawConfig& cfg, BotAvatarRenderState& state) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawBotAvatarFrame(painter, box, pose, cfg, state);
    painter.end();
    return image;
}

// Builds a new state for this one picture, so the result depends on the pose and config but not on
// earlier draws through another state.
QImage drawnFrame(const BotAvatarPose& pose, const BotAvatarDrawConfig& cfg) {
    const auto state = std::make_unique<BotAvatarRenderState>();
    return drawnFrame(pose, cfg, *state);
}

// Counts only fully opaque pixels within 6 levels of the ink in each channel. Blended edge pixels
// mostly drop out, so a result of 0 means that no solid ink is left, not that each trace of it is
// gone.
int inkPixels(const QImage& image, const BotColor& ink) {
    const QRgb target = ink.color().rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 255 && std::abs(qRed(p) - qRed(target)) <= 6 &&
                std::abs(qGreen(p) - qGreen(target)) <= 6 && std::abs(qBlue(p) - qBlue(target)) <= 6)
                ++count;
        }
    }
    return count;
}

// Rows are numbered downwards, so the scan starts at the last one and stops at the first pixel
// with any alpha. An empty image gives -1.
int lowestRow(const QImage& image) {
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) return y;
        }
    }
    return -1;
}

// A turn whose facing (cos yaw × cos pitch) is exactly `c`: the cosines of neighbouring yaws step by
// several units in the last place of c, so a pitch of a few billionths fills the gaps.
std::optional<BotAvatarPose> facingExactly(double c) {
    // For c = -0.2 the eight steps up make cos yaw slightly more negative than c. Multiplying by a
    // cos pitch just under 1 then shrinks the product back towards c, which is why the search
    // starts beyond it and walks back.
    double yaw = std::acos(c);
    for (int i = 0; i < 8; ++i) yaw = std::nextafter(yaw, 4.0); // cos yaw a little beyond c
    for (int i = 0; i < 32; ++i, yaw = std::nextafter(yaw, 0.0)) {
        for (int j = 0; j < 64; ++j) {
            // 0x1p-53 is the gap between 1 and the next double below it, so j walks through the
            // largest cosines a double can hold. With j = 0 the pitch is 0 and yaw is tried alone.
            const double pitch = std::acos(1 - j * 0x1p-53);
            if (std::cos(yaw) * std::cos(pitch) == c) return turned(yaw, pitch);
        }
    }
    // The search is bounded at 32 × 64 tries and may find no exact product, so callers must check
    // the result before using it.
    return std::nullopt;
}

} // namespace

// The 17 slices run from z = -1 at k = 0 to z = 1 at k = 16. Facing the viewer, their centres
// coincide and only the scale varies: 1 at the middle slice (k = 8, z = 0) and 0.95 at the front
// one. Edge-on, the centres spread sideways by halfDepth × z.
TEST(FrameGeometry, SlicesShareTheCentreFacingAndFanOutTurned) {
    const BotAvatarDrawConfig cfg = config(BotAvatarType::circle, BotAvatarShading::smooth);
    const double halfDepth = cfg.depth * 15;
    const BotAvatarFrameNumbers facing = botAvatarFrameNumbers(box, BotAvatarPose(), cfg);
    EXPECT_DOUBLE_EQ(facing.floor, 0.95);
    for (int k = 0; k < 17; ++k) {
        const QPointF centre = botAvatarSliceTransform(facing, halfDepth, k).map(QPointF(50, 50));
        EXPECT_NEAR(centre.x(), 0, 1e-12) << k;
        EXPECT_NEAR(centre.y(), 0, 1e-12) << k;
    }
    EXPECT_DOUBLE_EQ(botAvatarSliceTransform(facing, halfDepth, 16).m11(), 0.95);
    EXPECT_DOUBLE_EQ(botAvatarSliceTransform(facing, halfDepth, 8).m11(), 1);

    for (const double yaw : {pi / 2, -pi / 2}) {
        const BotAvatarFrameNumbers n = botAvatarFrameNumbers(box, turned(yaw), cfg);
        // The cosine's size is held at 0.22 or more so that slices never collapse to a line. In
        // doubles, cos(±pi/2) is a tiny positive number, so both turns give +0.22; a yaw 0.001
        // further has a negative cosine and gives -0.22.
        EXPECT_DOUBLE_EQ(n.cyc, 0.22) << yaw; // cos yaw is (almost) 0 either way
        for (int k = 0; k < 17; ++k) {
            const double z = 2.0 * k / 16 - 1;
            const QTransform t = botAvatarSliceTransform(n, halfDepth, k);
            // For k = 12, z is 0.5 and the root is about 0.866, so the scale is 0.22 × 0.9933,
            // about 0.2185.
            EXPECT_NEAR(t.m11(), 0.22 * (0.95 + 0.05 * std::sqrt(1 - z * z)), 1e-12) << k;
            EXPECT_NEAR(t.map(QPointF(50, 50)).x(), (yaw > 0 ? 1 : -1) * halfDepth * z, 1e-9) << k;
        }
    }
    EXPECT_DOUBLE_EQ(botAvatarFrameNumbers(box, turned(pi / 2 + 1e-3), cfg).cyc, -0.22);
}

// Placement takes coordinates centred on the grid. With a box of 100 the centre rests at y = 85
// and the bottom edge at 135. A vertical scale of 0.8 shortens the lower half from 50 to 40 units,
// so the centre must sink by 10, to 95, for the bottom to stay at 135.
TEST(FrameGeometry, ASquashKeepsTheBottomOfTheGrid) {
    BotAvatarPose squashed;
    squashed.sy = 0.8;
    const QTransform rest = botAvatarPlacement(box, BotAvatarPose());
    const QTransform squash = botAvatarPlacement(box, squashed);
    EXPECT_DOUBLE_EQ(rest.map(QPointF(0, 0)).y(), box * 0.75 + box * 0.1);
    EXPECT_NEAR(squash.map(QPointF(0, 0)).y() - rest.map(QPointF(0, 0)).y(), 10 * box / 100, 1e-12);
    EXPECT_NEAR(squash.map(QPointF(0, 50)).y(), rest.map(QPointF(0, 50)).y(), 1e-12);
}

// A run is an inclusive range of slices filled in one go. Whatever the shading, the runs must
// cover slices 0 to 16 in order, without a gap or an overlap; a missed slice would leave a hole in
// the side, and a repeated one would be painted twice.
TEST(FrameGeometry, MergedSidesFillFewerRuns) {
    const struct {
        BotAvatarShading shading;
        bool merged;
        size_t fills;
    } cases[] = {{BotAvatarShading::smooth, true, 9},
                 {BotAvatarShading::crisp, true, 12},
                 {BotAvatarShading::flat, true, 12},
                 {BotAvatarShading::smooth, false, 17},
                 {BotAvatarShading::crisp, false, 17}};
    for (const auto& c : cases) {
        const auto runs = botAvatarSliceRuns(c.shading, c.merged);
        EXPECT_EQ(runs.size(), c.fills) << json::rawValue(c.shading).toStdString() << c.merged;
        int next = 0;
        for (const BotAvatarSliceRun& run : runs) {
            EXPECT_EQ(run.first, next);
            next = run.last + 1;
        }
        EXPECT_EQ(next, 17);
        EXPECT_EQ(runs.back().last, 16);
        if (c.shading != BotAvatarShading::smooth) {
            EXPECT_EQ(runs.back().first, 16); // the front face alone
        }
    }
}

TEST(FramePixels, TheFaceShowsOnlyFromTheFront) {
    const BotAvatarDrawConfig cfg = config(BotAvatarType::circle, BotAvatarShading::smooth);
    EXPECT_GT(inkPixels(drawnFrame(BotAvatarPose(), cfg), cfg.ink), 100);
    EXPECT_EQ(inkPixels(drawnFrame(turned(pi), cfg), cfg.ink), 0);

    const auto edge = facingExactly(-0.2);
    ASSERT_TRUE(edge);
    EXPECT_EQ(inkPixels(drawnFrame(*edge, cfg), cfg.ink), 0);
    EXPECT_GT(inkPixels(drawnFrame(turned(std::acos(-0.19)), cfg), cfg.ink), 0);
}

// Each pixel in the left half is compared with its mirror, column x against side - 1 - x, and the
// largest difference in any channel is kept. The light is moved from its default of 265, which
// favours the left half, so that it does not tell the halves apart.
TEST(FramePixels, SymmetricOutlinesDrawSymmetrically) {
    for (const BotAvatarType type : {BotAvatarType::circle, BotAvatarType::pill}) {
        BotAvatarDrawConfig cfg = config(type, BotAvatarShading::flat);
        cfg.light = 0;
        const QImage image = drawnFrame(BotAvatarPose(), cfg);
        int worst = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side / 2; ++x) {
                const QRgb a = image.pixel(x, y);
                const QRgb b = image.pixel(side - 1 - x, y);
                const int d = std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                        std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                worst = std::max(worst, d);
            }
        }
        // The rasteriser's coverage along an edge is not exactly mirror-symmetric: a few levels.
        EXPECT_LE(worst, 12) << json::rawValue(type).toStdString();
    }
}

// The pixel counterpart of the placement test. One row of difference is allowed because the bottom
// edge need not fall on a whole pixel.
TEST(FramePixels, ASquashStaysOnTheGround) {
    const BotAvatarDrawConfig cfg = config(BotAvatarType::square, BotAvatarShading::flat);
    BotAvatarPose squashed;
    squashed.sy = 0.8;
    EXPECT_LE(std::abs(lowestRow(drawnFrame(squashed, cfg)) - lowestRow(drawnFrame(BotAvatarPose(), cfg))), 1);
}

TEST(FramePixels, SmoothShadingDarkensTheSideAwayFromTheLight) {
    const BotAvatarDrawConfig cfg = config(BotAvatarType::circle, BotAvatarShading::smooth);
    // The comparison below takes the left half as the lit one, which holds only for this default,
    // so a changed default stops the test here.
    ASSERT_EQ(cfg.light, 265);
    const QImage image = drawnFrame(BotAvatarPose(), cfg);
    double sum[2] = {0, 0};
    int count[2] = {0, 0};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb p = image.pixel(x, y);
            // Partly transparent edge pixels would distort the averages, and the column at side /
            // 2 is left out as the dividing line between the halves.
            if (qAlpha(p) < 255 || x == side / 2) continue;
            const size_t half = x < side / 2 ? 0 : 1;
            sum[half] += qGray(p);
            ++count[half];
        }
    }
    ASSERT_GT(count[0], 0);
    ASSERT_GT(count[1], 0);
    EXPECT_LT(sum[1] / count[1], sum[0] / count[0] - 5);
}

TEST(FramePixels, TheHaloFollowsItsStrength) {
    BotAvatarPose pose;
    pose.whirl = 1;
    pose.whirlAngle = 0.8;
    BotAvatarDrawConfig cfg = config(BotAvatarType::circle, BotAvatarShading::flat);
    const QImage bare = drawnFrame(pose, cfg);
    cfg.whirl = BotAvatarWhirl::on;
    // Strength is set after the whirl is switched on. At 0 the picture must match the one without
    // a whirl exactly, so an enabled but powerless halo leaves no trace.
    cfg.whirl.strength = 0;
    EXPECT_EQ(drawnFrame(pose, cfg), bare);
    cfg.whirl.strength = 1;
    const QImage halo = drawnFrame(pose, cfg);

    // Where the body left the picture empty, the band now shows: left and right of the body, and
    // above and below its middle.
    int left = side;
    int right = -1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (qAlpha(bare.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    const int middle = int(botAvatarPlacement(box, pose).map(QPointF(0, 0)).y());
    bool beside[2] = {false, false};
    bool level[2] = {false, false};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Only pixels the body left fully empty count as halo, and alpha below 8 is ignored as
            // too faint to prove a visible band.
            if (qAlpha(bare.pixel(x, y)) != 0 || qAlpha(halo.pixel(x, y)) < 8) continue;
            if (x < left) beside[0] = true;
            if (x > right) beside[1] = true;
            level[y < middle ? 0 : 1] = true;
        }
    }
    EXPECT_TRUE(beside[0] && beside[1]);
    EXPECT_TRUE(level[0] && level[1]);
}

TEST(FramePixels, PlasticDrawsSmoothUntilItsFormLands) {
    BotAvatarDrawConfig cfg = config(BotAvatarType::pebble, BotAvatarShading::plastic);
    // The cache outlives each test, so a key shared with another test could find its form already
    // baked, and the waiting stage would never occur.
    cfg.typeKey = QStringLiteral("pebble, frame test"); // a form no other test bakes
    const BotAvatarDrawConfig smooth = [&] {
        BotAvatarDrawConfig c = cfg;
        c.shading = BotAvatarShading::smooth;
        return c;
    }();
    const auto state = std::make_unique<BotAvatarRenderState>();
    // The centre of the left eye.
    const QPointF eye = botAvatarPlacement(box, BotAvatarPose())
                            .map(QPointF(cfg.faceX - 50 - 12.5 * cfg.faceScale, cfg.faceY - 50 + 1 * cfg.faceScale));
    const QPoint pixel(int(eye.x()), int(eye.y()));
    BotAvatarFormCache& forms = BotAvatarFormCache::shared();
    {
        // While the gate is held the bake cannot finish, so plastic must fall back to the smooth
        // look, ink eye included. The gate's scope closes before the drain, which needs a worker
        // that is free to run.
        const auto gate = forms.worker().hold();
        const QImage waiting = drawnFrame(BotAvatarPose(), cfg, *state);
        EXPECT_EQ(waiting, drawnFrame(BotAvatarPose(), smooth));
        EXPECT_EQ(waiting.pixel(pixel), cfg.ink.color().rgb());
    }
    forms.worker().drain();
    // Uses the same state as the waiting frame, which shows that a state that once fell back picks
    // up the form when it arrives.
    const QImage landed = drawnFrame(BotAvatarPose(), cfg, *state);
    EXPECT_NE(landed, drawnFrame(BotAvatarPose(), smooth));
    EXPECT_NE(landed.pixel(pixel), cfg.ink.color().rgb());
}

// The volumes are painted on layers in device pixels: on a surface of display scale 2 they must land
// where a painter scaled by 2 puts them, and on a surface the avatar only partly covers they must be
// cut, not shifted.
TEST(FramePixels, LayeredVolumesLandOnTheDevicePixels) {
    for (const BotAvatarShading shading : {BotAvatarShading::smooth, BotAvatarShading::plastic}) {
        BotAvatarDrawConfig cfg = config(BotAvatarType::cat, shading);
        cfg.still = true; // plastic bakes its form on the first draw
        const BotAvatarPose pose = turned(0.5, 0.2);
        const auto state = std::make_unique<BotAvatarRenderState>();

        QImage scaled(2 * side, 2 * side, QImage::Format_ARGB32_Premultiplied);
        scaled.fill(Qt::transparent);
        {
            QPainter painter(&scaled);
            // This picture is the reference for the other two: an ordinary surface whose doubling
            // comes from the painter's own transform.
            painter.scale(2, 2);
            drawBotAvatarFrame(painter, box, pose, cfg, *state);
        }
        QImage hiDpi(2 * side, 2 * side, QImage::Format_ARGB32_Premultiplied);
        hiDpi.setDevicePixelRatio(2);
        hiDpi.fill(Qt::transparent);
        {
            QPainter painter(&hiDpi);
            drawBotAvatarFrame(painter, box, pose, cfg, *state);
        }
        // The ratio made the painter double its coordinates. It returns to 1 so that both images
        // are compared as plain device pixels.
        hiDpi.setDevicePixelRatio(1);
        EXPECT_EQ(hiDpi, scaled) << json::rawValue(shading).toStdString();

        // The left half of the picture, drawn into a surface only that wide.
        QImage half(side, 2 * side, QImage::Format_ARGB32_Premultiplied);
        half.fill(Qt::transparent);
        {
            // Same scale and state as the reference, so each pixel on this narrower surface must
            // equal the one at the same position there. A layer placed relative to the clipped
            // area would show up as a shift.
            QPainter painter(&half);
            painter.scale(2, 2);
            drawBotAvatarFrame(painter, box, pose, cfg, *state);
        }
        EXPECT_EQ(half, scaled.copy(0, 0, side, 2 * side)) << json::rawValue(shading).toStdString();
    }
}

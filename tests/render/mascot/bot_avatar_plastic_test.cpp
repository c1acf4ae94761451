/*
 * Checks the plastic look of the avatar by painting it into 300 × 300 pictures and comparing
 * pixels. Each test builds a rig for a turn and size, then passes it with a PlasticState to
 * drawPlasticCap, mostly through draw. The call needs a baked form for its key: a still rig gets
 * one during the call, while an animating one has to wait for the shared cache's worker. The state
 * then holds the shaded image and side colours, which one test reads back to rebuild the picture
 * with simpler fills. Pictures meant to be independent therefore use separate states.
 */
#include "render/mascot/bot_avatar_form_cache.h"
#include "render/mascot/bot_avatar_plastic.h"
#include "render/mascot/bot_avatar_shapes.h"
#include "render/mascot/conic_gradient.h"

#include "mascot_test_values.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

using namespace kivo;
using kivo::testing::standard;

namespace {

const BotColor base(70, 130, 230);

// A 240-pixel avatar centred in a 300 × 300 picture, light from the left (265°).
PlasticRig rig(double yawDegrees = 0, double pitchDegrees = 0, double dev = 240, bool still = true) {
    const double yaw = yawDegrees * std::numbers::pi / 180;
    const double pitch = pitchDegrees * std::numbers::pi / 180;
    PlasticRig r;
    r.cy = std::cos(yaw);
    r.sy = std::sin(yaw);
    r.cp = std::cos(pitch);
    r.sp = std::sin(pitch);
    r.facing = r.cy * r.cp;
    r.halfDepth = 0.65 * 15;
    r.cap = 0.95;
    // At 265° this gives about (-0.996, 0.087). With y pointing down, the light comes from the
    // left and very slightly from below.
    r.lx = std::sin(265 * std::numbers::pi / 180);
    r.ly = -std::cos(265 * std::numbers::pi / 180);
    r.dev = dev;
    // The scale applies first, then the shift: 100 grid units become 240 pixels and the origin
    // lands on the picture's centre. The matrix does not follow dev, so rigs with different dev
    // values still cover the same pixels and can be compared one by one.
    r.ctm = QTransform::fromScale(2.4, 2.4) * QTransform::fromTranslate(150, 150);
    r.still = still;
    return r;
}

QImage blank() {
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

struct Drawn {
    bool drawn = false;
    QImage image;
};

// Each call starts from a blank picture, but the state is the caller's and keeps what earlier
// calls left in it. The drawn flag must be checked first, since a refused draw returns an empty
// picture.
Drawn draw(const QString& key, BotAvatarType type, const PlasticRig& r, PlasticState& state, bool merged = true) {
    Drawn result{false, blank()};
    QPainter painter(&result.image);
    result.drawn = drawPlasticCap(painter, shape(type), key, r, state, base, standard, merged);
    return result;
}

// Counts each pixel with any alpha at all, faint edge pixels included, so 0 means that nothing was
// painted.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    }
    return count;
}

// Returns the largest difference among the four channels, alpha included, so a shift in one
// channel is not averaged away by the others.
int channelGap(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

// With still set, one call is enough to bake, shade and paint, with no need to drain the worker.
// The version moving from 0 to 1 shows that the state was filled once, and a dev of 240 gives a
// form of 128 texels a side.
TEST(DrawPlasticCap, AStillLayerBakesAndDrawsOnItsFirstCall) {
    auto state = std::make_unique<PlasticState>();
    const PlasticRig r = rig();
    QImage image = blank();
    QPainter painter(&image);
    painter.translate(7, 7); // whatever the painter held before, it ends at the rig's transform
    ASSERT_TRUE(drawPlasticCap(painter, shape(BotAvatarType::blob), QStringLiteral("plastic-test:still"), r, *state,
                               base, standard, true));
    EXPECT_EQ(painter.transform(), r.ctm);
    painter.end();
    EXPECT_GT(opaquePixels(image), 20000);
    EXPECT_EQ(state->version, 1);
    EXPECT_EQ(state->N, 128);
    EXPECT_TRUE(state->near && state->rimG && state->far);
}

// A refused draw must leave no trace: same painter transform, empty picture, state still at
// version 0. Its one effect is the queued bake, so the caller can paint something else and try
// again later.
TEST(DrawPlasticCap, AnAnimatingLayerWaitsForItsBackgroundBake) {
    BotAvatarFormCache& cache = BotAvatarFormCache::shared();
    auto state = std::make_unique<PlasticState>();
    const PlasticRig r = rig(0, 0, 240, false);
    const QString key = QStringLiteral("plastic-test:animating");
    {
        // Holding the worker makes the outcome certain; otherwise the bake might finish before the
        // checks. The block releases it ahead of the drain.
        const auto gate = cache.worker().hold();
        QImage image = blank();
        QPainter painter(&image);
        const QTransform before = painter.transform();
        EXPECT_FALSE(drawPlasticCap(painter, shape(BotAvatarType::star), key, r, *state, base, standard, true));
        EXPECT_EQ(painter.transform(), before);
        painter.end();
        EXPECT_EQ(opaquePixels(image), 0);
        EXPECT_EQ(state->version, 0) << "nothing in the state changes";
        // The pending key must match the one the draw asked for in name, size and half depth. The
        // 128 is the size that goes with the rig's dev of 240.
        EXPECT_TRUE(cache.isPending(FormKey::make(key, 128, r.halfDepth)));
    }
    cache.worker().drain();
    const Drawn later = draw(key, BotAvatarType::star, r, *state);
    EXPECT_TRUE(later.drawn);
    EXPECT_GT(opaquePixels(later.image), 10000);
}

// The cloud is five overlapping circles: only their union's boundary may light up.
TEST(DrawPlasticCap, TheRimStrokeFromDev256LightsTheOutlinesLitSideOnly) {
    // Two states keep the pictures independent, so the only difference between them is dev, 255
    // against 256. A pixel that changes therefore belongs to the rim stroke.
    auto below = std::make_unique<PlasticState>();
    auto from = std::make_unique<PlasticState>();
    const QString key = QStringLiteral("plastic-test:rim");
    const Drawn without = draw(key, BotAvatarType::cloud, rig(0, 0, 255), *below);
    const Drawn with = draw(key, BotAvatarType::cloud, rig(0, 0, 256), *from);
    ASSERT_TRUE(without.drawn && with.drawn);

    // At rest the cap is the outline centred on the rig's origin. The stroke is 1.3 units (3.1 px)
    // wide, and only its inner half shows: a changed pixel has the outside within 3.5 px.
    const PlasticRig r = rig();
    // The cap transform applies first and the rig's matrix second, taking the outline from its
    // grid to picture pixels.
    const QTransform toScreen = plasticCapTransform(r) * r.ctm;
    QPainterPath outline = toScreen.map(shape(BotAvatarType::cloud));
    // Under the odd-even rule the places where two circles overlap would count as outside, and the
    // inner arcs would pass for boundary.
    outline.setFillRule(Qt::WindingFill);
    const auto nearOutside = [&outline](QPointF p) {
        for (int k = 0; k < 16; ++k) {
            // Sixteen probes, 22.5° apart, circle the pixel at 3.5 px; one that falls outside the
            // outline is enough.
            const double angle = k * std::numbers::pi / 8;
            if (!outline.contains(p + 3.5 * QPointF(std::cos(angle), std::sin(angle)))) return true;
        }
        return false;
    };
    // The stroke's gradient runs from the lit side, 50 units from the centre towards the light, and
    // fades out three quarters of the way across.
    const QPointF towardsLight = QPointF(r.lx, r.ly) / std::hypot(r.lx, r.ly);
    // Goes back from picture to grid and measures along the light's direction: 0 at the lit end,
    // 0.5 at the centre, 1 at the far end. A point 20 units towards the light gives (50 - 20) /
    // 100 = 0.3.
    const auto across = [&](QPointF screen) {
        const QPointF grid = toScreen.inverted().map(screen) - QPointF(50, 50);
        return (50 - QPointF::dotProduct(grid, towardsLight)) / 100;
    };
    int lit = 0;
    int shaded = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (without.image.pixel(x, y) == with.image.pixel(x, y)) continue;
            const QPointF centre(x + 0.5, y + 0.5);
            EXPECT_TRUE(nearOutside(centre)) << "pixel (" << x << ", " << y << ") inside the outline";
            // The gradient ends at 0.75; the extra 0.02 leaves room for pixels that straddle the
            // end.
            EXPECT_LT(across(centre), 0.77) << "pixel (" << x << ", " << y << ") on the dark side";
            (across(centre) < 0.5 ? lit : shaded) += 1;
        }
    }
    EXPECT_GT(lit, 300);
    EXPECT_GT(lit, 2 * shaded);
}

// First tests the shading alone with constant inputs, then a whole drawing. An ao of 0 marks a
// texel without surface.
TEST(DrawPlasticCap, TexelsWithoutSurfaceStayTransparent) {
    const BotAvatarFormPointer form = bakeBotAvatarOutline(shape(BotAvatarType::star), 96, 9.75);
    Matcap matcap;
    matcap.fill(200);
    std::array<float, 256> factors;
    factors.fill(1);
    // Starting from 77 rather than 0 exposes skipped texels: one without surface must be written
    // as transparent, not merely left alone. The buffer holds four bytes for each texel of the 96
    // × 96 form.
    std::vector<uchar> pixels(96 * 96 * 4, 77);
    shadeTexels(*form, matcap, pixels.data(), factors);
    for (size_t t = 0; t < form->ao.size(); ++t) {
        const uchar* p = &pixels[t * 4];
        if (form->ao[t] == 0) {
            ASSERT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0) << "texel " << t;
        } else {
            // A matcap of 200 throughout and factors of 1 must come out as exactly 200, fully
            // opaque, whatever the texel's normal is.
            ASSERT_TRUE(p[0] == 200 && p[1] == 200 && p[2] == 200 && p[3] == 255) << "texel " << t;
        }
    }

    // Drawn, nothing shows outside the outline beyond its anti-aliased edge.
    auto state = std::make_unique<PlasticState>();
    const PlasticRig r = rig();
    const Drawn drawn = draw(QStringLiteral("plastic-test:star"), BotAvatarType::star, r, *state);
    ASSERT_TRUE(drawn.drawn);
    const QPainterPath outline = (plasticCapTransform(r) * r.ctm).map(shape(BotAvatarType::star));
    QPainterPathStroker stroker;
    // A 3 px stroke reaches 1.5 px to each side of the outline, which leaves room for the soft
    // edge.
    stroker.setWidth(3);
    const QPainterPath inside = outline.united(stroker.createStroke(outline));
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (!inside.contains(QPointF(x + 0.5, y + 0.5))) {
                ASSERT_EQ(qAlpha(drawn.image.pixel(x, y)), 0) << "pixel (" << x << ", " << y << ")";
            }
        }
    }
}

// Filling several side slices as one shape is an approximation, so the two pictures need not be
// equal. At least 89,100 of the 90,000 pixels must agree within 8 levels; empty background counts
// as agreeing.
TEST(DrawPlasticCap, MergedSideRunsLookLikeSingleSlices) {
    const struct {
        const char* what;
        double yaw;
        double pitch;
    } cases[] = {{"turned 35°", 35, 20}, {"from behind", 150, 20}, {"turned away -60°", -60, -15}};
    for (const auto& c : cases) {
        auto mergedState = std::make_unique<PlasticState>();
        auto singleState = std::make_unique<PlasticState>();
        const PlasticRig r = rig(c.yaw, c.pitch);
        const Drawn merged = draw(QStringLiteral("plastic-test:merge"), BotAvatarType::cat, r, *mergedState, true);
        // Same key, outline and rig as the merged picture, but its own state, so only the merging
        // differs.
        const Drawn single = draw(QStringLiteral("plastic-test:merge"), BotAvatarType::cat, r, *singleState, false);
        ASSERT_TRUE(merged.drawn && single.drawn) << c.what;
        int close = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 300; ++x) close += channelGap(merged.image.pixel(x, y), single.image.pixel(x, y)) <= 8;
        }
        EXPECT_GE(close, 300 * 300 * 99 / 100) << c.what;
    }
}

// The merged runs filled with conic gradients, then the cap: the look the layered side shading keeps.
QImage mergedByConicFills(BotAvatarType type, const PlasticRig& r, const PlasticState& state) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath outline = shape(type);
    outline.setFillRule(Qt::WindingFill);
    const auto slices = plasticSideSlices(r);
    for (size_t a = 0; a < slices.size();) {
        size_t b = a;
        while (b + 1 < slices.size() && slices[b + 1].fill == slices[a].fill) ++b;
        // The middle slice stands for the whole run and sets where the gradient sits. For slices 2
        // to 5 that is slice 3, as the division rounds down.
        const QTransform& middle = slices[(a + b) / 2].transform;
        QPainterPath run;
        // Multiplying by the inverse of the middle transform cancels the one set on the painter,
        // so each outline still lands in its own place while the run shares a single gradient.
        for (size_t k = a; k <= b; ++k) run.addPath((slices[k].transform * middle.inverted()).map(outline));
        run.setFillRule(Qt::WindingFill);
        painter.setTransform(middle * r.ctm);
        painter.fillPath(run, conicGradient(QPointF(50, 50), 0, state.sideStops[size_t(slices[a].fill)]));
        a = b + 1;
    }
    painter.setTransform(plasticCapTransform(r) * r.ctm);
    QBrush face(state.image);
    const double texel = BOT_AVATAR_SPAN / state.N;
    // Scales texels to grid units, then moves the image's corner to minus the pad, because the
    // form reaches beyond the outline's grid on each side.
    face.setTransform(QTransform::fromScale(texel, texel) *
                      QTransform::fromTranslate(-BOT_AVATAR_PAD, -BOT_AVATAR_PAD));
    painter.fillPath(outline, face);
    return image;
}

TEST(DrawPlasticCap, MergedSideRunsShowTheirConicColours) {
    const struct {
        const char* what;
        BotAvatarType type;
        double yaw;
        double pitch;
    } cases[] = {{"facing", BotAvatarType::cloud, 0, 0},
                 {"turned 35°", BotAvatarType::cat, 35, 20},
                 {"from behind", BotAvatarType::cat, 150, 20},
                 {"side on", BotAvatarType::clover, -90, -15}};
    for (const auto& c : cases) {
        auto state = std::make_unique<PlasticState>();
        const PlasticRig r = rig(c.yaw, c.pitch);
        // Must come before the conic picture is built, as this call fills the state it reads.
        const Drawn drawn = draw(QStringLiteral("plastic-test:conic"), c.type, r, *state, true);
        ASSERT_TRUE(drawn.drawn) << c.what;
        const QImage expected = mergedByConicFills(c.type, r, *state);
        // The colours are the same but along the edges of the volume and of the cap: the painter
        // flattens curves more coarsely along the direction a turn stretches, which moves an edge
        // pixel's coverage by up to a quarter.
        int largest = 0;
        int apart = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 300; ++x) {
                const int gap = channelGap(drawn.image.pixel(x, y), expected.pixel(x, y));
                largest = std::max(largest, gap);
                apart += gap > 3;
            }
        }
        EXPECT_LE(largest, 64) << c.what;
        // Allows 450 pixels, half a percent of the picture, to differ by more than 3 levels.
        // Together with the cap of 64 on any one pixel, this accepts edge noise but not a wrongly
        // coloured area.
        EXPECT_LE(apart, 300 * 300 / 200) << c.what;
    }
}

TEST(DrawPlasticCap, AFrameLooksTheSameWhateverTheStateDrewBefore) {
    // The state keeps its layers between frames: what an earlier pose left there never shows. Large
    // enough for the rim's light, which reads the cap's cover too.
    for (const BotAvatarType type : {BotAvatarType::cat, BotAvatarType::cloud}) {
        auto used = std::make_unique<PlasticState>();
        auto fresh = std::make_unique<PlasticState>();
        // The first pose is turned much further, so its layers cover other pixels than the second
        // pose does. Were this draw refused, the used state would be as empty as the fresh one and
        // the comparison would prove nothing.
        ASSERT_TRUE(draw(QStringLiteral("plastic-test:reuse"), type, rig(50, 25, 300), *used).drawn);
        const Drawn after = draw(QStringLiteral("plastic-test:reuse"), type, rig(-10, 5, 300), *used);
        const Drawn alone = draw(QStringLiteral("plastic-test:reuse"), type, rig(-10, 5, 300), *fresh);
        ASSERT_TRUE(after.drawn && alone.drawn);
        // Exact equality is required here, since both pictures take the same steps and leftovers
        // are the only possible source of a difference.
        EXPECT_EQ(after.image, alone.image) << json::rawValue(type).toStdString();
    }
}

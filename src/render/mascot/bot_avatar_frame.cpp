/*
 * Turns a pose and a draw configuration into one painted avatar. The frame's numbers and base
 * transform are worked out once and handed to each layer through a shared context; the parts are
 * laid down before the body, so the body covers them. Each layer first offers itself to the
 * plastic look if that is chosen, and otherwise is cut into slices, grouped by fill and painted
 * through an offscreen layer. The render state's layer image, volume grid and sheen are reused by
 * both layers in turn, so the two cannot be drawn at the same time.
 */
#include "render/mascot/bot_avatar_frame.h"

#include "render/mascot/bot_avatar_face.h"
#include "render/mascot/bot_avatar_plastic.h"
#include "render/mascot/bot_avatar_whirl.h"
#include "render/mascot/palette.h"
#include "render/mascot/slice_volume.h"
#include "render/mascot/smooth_sheen.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivo {

namespace {

constexpr int LAST = PLASTIC_SLICES - 1;

// What one frame shares between its layers.
struct FrameContext {
    // Holds references only: the numbers, pose, configuration, palette and base transform must all
    // outlive the context, which the locals of drawBotAvatarFrame do.
    const BotAvatarFrameNumbers& numbers;
    const BotAvatarPose& pose;
    const BotAvatarDrawConfig& cfg;
    Palette& palette;
    const QTransform& base;
};

// Keeps the sign and lifts the magnitude to 0.22, so that a slice seen edge-on stays a thin shape
// rather than collapsing to a line. 0.1 gives 0.22, -0.1 gives -0.22, and exactly 0 counts as
// positive.
double awayFromZero(double c) {
    return std::abs(c) < 0.22 ? (c < 0 ? -0.22 : 0.22) : c;
}

// Slices with equal keys may be filled as one path, so the thresholds here must agree with the
// fill choice in drawLayer. With slices 0…16, smooth gives 8…16 the key 100; the other looks give
// 10…15 the key 200 and keep 16 apart for the cap. Below those, each slice has its own index as
// key.
int shadingKey(BotAvatarShading shading, int i) {
    const double t = double(i) / LAST;
    if (shading == BotAvatarShading::smooth) return t >= 0.5 ? 100 : i;
    if (i == LAST) return LAST;
    return t > 0.6 ? 200 : i;
}

// Runs both gradients from the lit side to the shaded side, and records the light direction they
// were built for so that drawLayer can tell when they are stale. For light from straight above,
// (0, -1), the first one goes from y = -56 to y = 56.
void makeCrispGradients(Palette& palette, double lx, double ly) {
    QLinearGradient lit(56 * lx, 56 * ly, -56 * lx, -56 * ly);
    lit.setStops({{0, palette.light.color()}, {0.45, palette.near.color()}, {1, palette.dark.color()}});
    QLinearGradient cap(46 * lx, 46 * ly, -46 * lx, -46 * ly);
    cap.setStops({{0, palette.capTop.color()}, {1, palette.capBottom.color()}});
    palette.lit = QBrush(lit);
    palette.cap = QBrush(cap);
    palette.gradLx = lx;
    palette.gradLy = ly;
}

// Paints the volume's slices, each run in one colour or one linear gradient (every look's volume but
// the plastic cap), on a transparent layer in device pixels, shades the smooth look's sheen there,
// then lays the layer on the painter in one piece. On its own layer the sheen lands on the volume
// alone, as a clip to the slices' union would make it, and it is shaded pixel by pixel in one pass
// rather than by two gradient fills. The slices are filled there together (fillSliceRuns), not by
// the painter one fill at a time. `runs` are nearest first, their slices in the avatar's frame;
// `bounds` holds every slice, in the avatar's frame.
void drawSliceVolume(QPainter& painter, const QPainterPath& outline, std::vector<SliceRun> runs, const QRectF& bounds,
                     bool sheen, BotAvatarRenderState& state, const FrameContext& frame) {
    QImage& layer = state.layer;
    painter.setTransform(frame.base);
    const QTransform device = painter.deviceTransform();
    if (!device.isInvertible() || !painter.device() || runs.empty()) return; // squashed flat: nothing shows
    const auto [pixels, reach] = volumeArea(bounds, device, *painter.device());
    if (pixels.isEmpty() || !clearLayer(layer, pixels.size())) return;
    // The outline is flattened once, for the first slice of the nearest run, and that polygon
    // serves all slices.
    const FlatOutline flat = flattenedOutline(outline, runs.front().slices.front() * device);
    for (SliceRun& run : runs) {
        // Transforms apply left to right: flattened points back to the outline grid, then into the
        // avatar's frame, then to device pixels. This overwrites the slices, which is why the runs
        // are taken by value.
        for (QTransform& slice : run.slices) slice = flat.toOutline * slice * device;
    }
    fillSliceRuns(layer, pixels, reach, flat.polygons, runs, state.volumeGrid);

    if (sheen) {
        const BotAvatarDrawConfig& cfg = frame.cfg;
        // The sheen is fitted to this volume's pixels and light before it is applied; the offset
        // passed to apply relates the layer's own origin to the device's.
        state.sheen.cover(pixels, device, {frame.numbers.lx, frame.numbers.ly, cfg.spread, cfg.shadow, cfg.highlight});
        state.sheen.apply(layer, QRect(QPoint(0, 0), pixels.size()), pixels.topLeft());
    }

    drawDeviceLayer(painter, layer, pixels, frame.base, device);
}

// One outline's volume. Returns whether the plastic look drew it.
bool drawLayer(QPainter& painter, const QPainterPath& outline, const QString& key, PlasticState& plastic,
               BotAvatarRenderState& state, double halfDepth, const FrameContext& frame) {
    const BotAvatarFrameNumbers& n = frame.numbers;
    const BotAvatarDrawConfig& cfg = frame.cfg;
    Palette& palette = frame.palette;
    QBrush side = palette.nearS;
    QBrush front = palette.baseS;
    if (cfg.shading == BotAvatarShading::crisp) {
        // The palette is looked up by colour, shadow and highlight but not by light, so gradients
        // left in it may belong to another light direction.
        if (!palette.lit || palette.gradLx != n.lx || palette.gradLy != n.ly) makeCrispGradients(palette, n.lx, n.ly);
        side = *palette.lit;
        front = *palette.cap;
    }
    if (cfg.shading == BotAvatarShading::plastic) {
        PlasticRig rig;
        rig.cy = n.cyc;
        rig.sy = n.sinYaw;
        rig.cp = n.cpc;
        rig.sp = n.sinPitch;
        rig.facing = n.facing;
        rig.roll = frame.pose.roll;
        rig.halfDepth = halfDepth;
        rig.cap = n.floor;
        rig.lx = n.lx;
        rig.ly = n.ly;
        rig.dev = n.device;
        rig.ctm = frame.base;
        rig.still = cfg.still;
        const BotAvatarMaterial material{cfg.shadow, cfg.highlight, cfg.spread, cfg.rim};
        if (drawPlasticCap(painter, outline, key, rig, plastic, palette.base, material, merged(cfg.sides))) return true;
    }

    // Reached with the plastic look only when its cap was not drawn; the layer then takes the
    // smooth fills and sheen for this frame.
    const BotAvatarShading shading = cfg.shading == BotAvatarShading::plastic ? BotAvatarShading::smooth : cfg.shading;
    const bool smooth = shading == BotAvatarShading::smooth;
    const bool backFirst = n.facing >= 0;
    // The walk index i counts from the farthest slice to the nearest, whichever face shows. While
    // the back shows, i = 0 is slice 16 and i = 16 is slice 0, so the cap fill lands on the face
    // the viewer sees.
    const auto sliceAt = [&](int i) { return botAvatarSliceTransform(n, halfDepth, backFirst ? i : LAST - i); };
    const auto fillOf = [&](int i) -> const QBrush& {
        if (smooth) return palette.smoothMix[size_t(i)];
        if (i == LAST) return front;
        if (double(i) / LAST > 0.6 || !palette.crispMix[size_t(i)]) return side;
        return *palette.crispMix[size_t(i)];
    };
    QRectF bounds;
    const QRectF grid = outline.controlPointRect();
    // The control points' box encloses the curves, so this union may be larger than the volume but
    // never cuts it.
    for (int i = 0; i <= LAST; ++i) bounds |= sliceAt(i).mapRect(grid);
    painter.setTransform(frame.base);
    const QTransform device = painter.deviceTransform();
    std::vector<SliceRun> runs;
    for (const BotAvatarSliceRun& run : botAvatarSliceRuns(shading, merged(cfg.sides))) {
        SliceRun slices;
        const QBrush& fill = fillOf(run.first);
        if (const QGradient* gradient = fill.gradient(); gradient && gradient->type() == QGradient::LinearGradient) {
            // The crisp look's sides and cap, spread over the run in the frame of its middle slice.
            const auto& linear = static_cast<const QLinearGradient&>(*gradient);
            // The gradient is placed in device pixels, like the slices later. A run of 10…15 takes
            // slice 12 as its middle.
            slices.gradient = sliceGradient(linear.stops(), linear.start(), linear.finalStop(),
                                            sliceAt((run.first + run.last) / 2) * device);
        } else {
            slices.colour = qPremultiply(fill.color().rgba());
        }
        for (int i = run.first; i <= run.last; ++i) slices.slices.push_back(sliceAt(i));
        // Runs arrive farthest first; inserting at the front turns them into the nearest-first
        // order drawSliceVolume expects.
        runs.insert(runs.begin(), std::move(slices));
    }
    drawSliceVolume(painter, outline, std::move(runs), bounds, smooth, state, frame);
    return false;
}

} // namespace

BotAvatarFrameNumbers botAvatarFrameNumbers(double box, const BotAvatarPose& pose, const BotAvatarDrawConfig& cfg) {
    BotAvatarFrameNumbers n;
    const double light = cfg.light * std::numbers::pi / 180;
    // The light angle is in degrees, clockwise from the top: 0 gives (0, -1) and 90 gives (1, 0).
    n.lx = std::sin(light);
    n.ly = -std::cos(light);
    n.unit = box / 100;
    n.sinYaw = std::sin(pose.yaw);
    n.cosYaw = std::cos(pose.yaw);
    n.sinPitch = std::sin(pose.pitch);
    n.cosPitch = std::cos(pose.pitch);
    // Taken from the true cosines, not the lifted ones, so it passes smoothly through 0 as the
    // avatar turns edge-on.
    n.facing = n.cosYaw * n.cosPitch;
    n.cyc = awayFromZero(n.cosYaw);
    n.cpc = awayFromZero(n.cosPitch);
    // A rim of 0 leaves the faces at full size, and a rim of 1 narrows them to 0.9.
    n.floor = 1 + (0.9 - 1) * cfg.rim;
    n.device = box * cfg.scale;
    return n;
}

// The last two terms of the offset hold the bottom in place by shifting along the rolled vertical
// axis. With sy = 0.8 the bottom, 50 units below the centre, shrinks to 40 and is moved 10 back
// down. For a box of 200 the centre itself starts at (150, 170).
QTransform botAvatarPlacement(double box, const BotAvatarPose& pose) {
    const double unit = box / 100;
    const double sr = std::sin(pose.roll);
    const double cr = std::cos(pose.roll);
    const double centre = box * BOT_AVATAR_OVERSCAN / 2;
    return {cr * unit * pose.sx,
            sr * unit * pose.sx,
            -sr * unit * pose.sy,
            cr * unit * pose.sy,
            centre + unit * pose.x - sr * unit * (1 - pose.sy) * 50,
            centre + box * BOT_AVATAR_RISE + unit * pose.y + cr * unit * (1 - pose.sy) * 50};
}

QTransform botAvatarSliceTransform(const BotAvatarFrameNumbers& n, double halfDepth, int k) {
    // Depth from -1 at the back through 0 at slice 8 to 1 at the front.
    const double z = 2.0 * k / LAST - 1;
    const double p = pillowProfile(z, n.floor);
    const double a = n.cyc * p;
    const double b = n.sinYaw * n.sinPitch * p;
    const double d = n.cpc * p;
    // The -50 terms centre the grid, so its point (50, 50) moves only by the depth shift. With a
    // half depth of 9.75 and a yaw of 30°, the front slice shifts 4.875 units sideways and the
    // back one as far the other way.
    return {a, b, 0, d, halfDepth * n.sinYaw * z - 50 * a, -halfDepth * n.sinPitch * n.cyc * z - 50 * b - 50 * d};
}

// The runs cover all 17 slices in order without gaps. Merged, smooth gives 9 runs and the other
// looks 12; unmerged, each gives 17.
std::vector<BotAvatarSliceRun> botAvatarSliceRuns(BotAvatarShading shading, bool merged) {
    std::vector<BotAvatarSliceRun> runs;
    for (int i = 0; i <= LAST;) {
        BotAvatarSliceRun run{i, i, shadingKey(shading, i)};
        if (merged && i != LAST) {
            while (run.last < LAST && shadingKey(shading, run.last + 1) == run.key) ++run.last;
        }
        runs.push_back(run);
        i = run.last + 1;
    }
    return runs;
}

void drawBotAvatarFrame(QPainter& painter, double box, const BotAvatarPose& pose, const BotAvatarDrawConfig& cfg,
                        BotAvatarRenderState& state) {
    const BotAvatarFrameNumbers n = botAvatarFrameNumbers(box, pose, cfg);
    // Held for the whole frame, since the context refers to the palette without owning it.
    const std::shared_ptr<Palette> palette = PaletteCache::shared().palette({cfg.color, cfg.shadow, cfg.highlight});
    const QTransform base = botAvatarPlacement(box, pose) * painter.transform();
    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(base);
    const FrameContext frame{n, pose, cfg, *palette, base};

    drawWhirl(painter, pose, cfg.color, n.lx, n.ly, false, cfg.whirl, base);
    if (cfg.parts) {
        drawLayer(painter, *cfg.parts, cfg.typeKey + QStringLiteral(":parts"), state.parts, state,
                  cfg.depth * 15 * cfg.partsDepth, frame);
    }
    const bool plastic = drawLayer(painter, cfg.path, cfg.typeKey, state.body, state, cfg.depth * 15, frame);
    // The face stays a little past edge-on: with no pitch it is still drawn at a yaw of 100°
    // (about -0.17) and gone at 102° (about -0.21).
    if (n.facing > -0.2) {
        painter.save();
        painter.setTransform(QTransform(cfg.faceScale, 0, 0, cfg.faceScale, cfg.faceX - 50, cfg.faceY - 50) * base);
        if (plastic) painter.setOpacity(0.93);
        drawFace(painter, pose, cfg, state);
        painter.restore();
    }
    drawWhirl(painter, pose, cfg.color, n.lx, n.ly, true, cfg.whirl, base);
    // Setting hints leaves the unnamed ones alone, so restoring takes two calls: one turns on
    // those set at entry, the other turns off the rest.
    painter.setRenderHints(hints, true);
    painter.setRenderHints(~hints, false);
    painter.setTransform(base);
}

} // namespace kivo

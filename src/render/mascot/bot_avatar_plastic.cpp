#include "render/mascot/bot_avatar_plastic.h"

#include "render/mascot/bot_avatar_form_cache.h"
#include "render/mascot/conic_gradient.h"
#include "render/mascot/slice_volume.h"
#include "render/mascot/texel_sampling.h"
#include "render/mascot/thinned_polygon.h"

#include <QLinearGradient>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivo {

namespace {

constexpr int SIDE_SLICES = PLASTIC_SLICES - 1;

QTransform sliceTransform(const PlasticRig& rig, double z) {
    const double p = pillowProfile(z, rig.cap);
    const double a = rig.cy * p;
    const double b = rig.sy * rig.sp * p;
    const double d = rig.cp * p;
    return {a, b, 0, d, rig.halfDepth * rig.sy * z - 50 * a, rig.halfDepth * rig.sp * (-z * rig.cy) - 50 * b - 50 * d};
}

// The light's direction across the face, 50 units long, for the rim stroke's gradient: from above
// when the light points straight at the face.
QPointF lightArrow(const Vec3& L) {
    const double length = std::hypot(L[0], L[1]);
    if (length >= 0.05) return {50 * L[0] / length, 50 * L[1] / length};
    return {0, -50};
}

// The rim stroke's pen, in the outline grid: only its inner half shows, clipped to the outline.
QPen rimPen(const QBrush& brush) {
    QPen pen(brush, 1.3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    return pen;
}

// The outline's boundary alone, and the rim stroke's outline along it. Outlines built from
// overlapping pieces (the cloud's circles, the cat's ears, the antennae's balls on their stalks) fill
// as one shape, but stroked as given each piece's own edge would light up inside the shape. Made
// once per layer: merging and stroking flatten curves.
const QPainterPath& rimOutline(PlasticState& state, const QString& key, const QPainterPath& outline) {
    if (state.rimKey != key || state.rimOutline.isEmpty()) {
        // Curves are flattened into more segments the larger they are in path units: at four times
        // the size they stay smooth on the largest avatars, at eight the stroke's round joins too.
        const QTransform up = QTransform::fromScale(4, 4);
        state.rimOutline = up.inverted().map(up.map(outline).simplified());
        state.rimOutline.setFillRule(Qt::WindingFill);
        QPainterPathStroker stroker(rimPen(Qt::white));
        const QTransform finer = QTransform::fromScale(8, 8);
        state.rimStroke = stroker.createStroke(state.rimOutline).toSubpathPolygons(finer);
        // The stroke's round joins along the merged outline's short segments come out as thousands of
        // points, most of them on a line with their neighbours: rasterised on every frame, they go
        // where leaving them out moves the stroke by at most 1/128 of the grid's unit (a fortieth of a
        // pixel on a 150-point avatar at display scale 2).
        for (QPolygonF& polygon : state.rimStroke) polygon = thinnedPolygon(finer.inverted().map(polygon), 1.0 / 128);
        state.rimKey = key;
    }
    return state.rimOutline;
}

// The rim's light across the face, in the outline grid: from the lit side, fading out three quarters
// of the way across.
QLinearGradient rimGradient(const Vec3& L, const BotAvatarMaterial& material) {
    const QPointF g = lightArrow(L);
    const double alpha = std::min(std::min(material.highlight, 1.4) * material.rim * 0.3, 0.5);
    QLinearGradient gradient(QPointF(50, 50) + g, QPointF(50, 50) - g);
    const auto tint = [](double opacity) { return QColor::fromRgbF(235 / 255.f, 244 / 255.f, 1.f, float(opacity)); };
    gradient.setStops({{0, tint(alpha)}, {0.45, tint(alpha * 0.35)}, {0.75, tint(0)}});
    return gradient;
}

void strokeRim(QPainter& painter, const QPainterPath& outline, const QPainterPath& boundary, const QTransform& cap,
               const QLinearGradient& gradient) {
    painter.save();
    painter.setTransform(cap);
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.strokePath(boundary, rimPen(QBrush(gradient)));
    painter.restore();
}

// A gradient's stop with its colour's channels read out, 0…1: a stroke's gradient is looked up at
// every pixel it covers, and reading a colour's channel is a call.
struct GradientStop {
    double at;
    float red;
    float green;
    float blue;
    float alpha;
};

std::vector<GradientStop> gradientStops(const QGradientStops& stops) {
    std::vector<GradientStop> read;
    for (const auto& [at, colour] : stops)
        read.push_back({at, colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF()});
    return read;
}

// A gradient's premultiplied colour at `t` (0…1 along it, held at the ends), its stops mixed
// linearly: what a gradient fill paints there.
std::array<float, 4> gradientColour(const std::vector<GradientStop>& stops, double t) {
    size_t k = 1;
    while (k + 1 < stops.size() && stops[k].at < t) ++k;
    const GradientStop& s0 = stops[k - 1];
    const GradientStop& s1 = stops[k];
    const double f = s1.at > s0.at ? std::clamp((t - s0.at) / (s1.at - s0.at), 0.0, 1.0) : 1;
    const auto mix = [f](float a, float b) { return float(a + (b - a) * f); };
    const float alpha = mix(s0.alpha, s1.alpha);
    return {255 * alpha * mix(s0.red, s1.red), 255 * alpha * mix(s0.green, s1.green),
            255 * alpha * mix(s0.blue, s1.blue), 255 * alpha};
}

// A merged run of side slices, whose conic colours it shows around its middle slice.
struct SideRun {
    QTransform frame;               // the middle slice: outline grid to the avatar's frame
    std::vector<QTransform> slices; // each slice: outline grid to the avatar's frame
    const QGradientStops* stops;
};

// The direction of (x, y) as a fraction of a full turn, 0…1, clockwise from +x on a y-down grid; within
// 2e-6 of a turn, far finer than a gradient's colour table resolves.
float turnOf(float y, float x) {
    const float ax = std::abs(x);
    const float ay = std::abs(y);
    const float hi = std::max(ax, ay);
    if (hi == 0) return 0;
    const float a = std::min(ax, ay) / hi;
    const float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (ay > ax) r = 1.57079637f - r;
    if (x < 0) r = 3.14159274f - r;
    if (y < 0) r = -r;
    const float turn = r * 0.159154943f;
    return turn < 0 ? turn + 1 : turn;
}

// The cap over the merged runs: the outline in the cap's frame, shaded by the texel image.
struct CapFace {
    QTransform frame; // outline grid to the avatar's frame
    const QPainterPath& outline;
    const QImage& texels; // premultiplied RGBA over the grid's −3…103
};

// Lays the texels on the pixels `columns` of `line` (all covered whole by the cap) and returns the
// longest span of them that is opaque; the caller clears the others.
ColumnSpan laySoleCap(QRgb* line, ColumnSpan columns, const TexelWalk& walk) {
    sampleTexelRow(line + columns.first, columns.last - columns.first + 1, walk.from(columns.first));
    ColumnSpan longest;
    for (int column = columns.first; column <= columns.last; ++column) {
        if (line[column] < 0xff000000u) continue;
        const int from = column;
        while (column + 1 <= columns.last && line[column + 1] >= 0xff000000u) ++column;
        if (column - from > longest.last - longest.first) longest = {from, column};
    }
    return longest;
}

// The cap's texel image as it lies on the layer's pixels.
struct CapTexels {
    const QImage& texels;
    QTransform toTexels; // layer pixels to texel coordinates
    std::array<TexelFixed, 2> step;

    CapTexels(const QImage& image, const QTransform& layerToTexels)
        : texels(image),
          toTexels(layerToTexels), step{texelFixed(layerToTexels.m11()), texelFixed(layerToTexels.m12())} {}

    // The texels along layer row `y`, from its pixel 0.
    TexelWalk row(int y) const {
        const QPointF start = mapAffine(toTexels, QPointF(0.5, y + 0.5));
        return {texels, texelFixed(start.x()), texelFixed(start.y()), step[0], step[1]};
    }
};

// Shades on `layer` the pixels the cap shows alone: within the spans of grid columns it covers whole
// (`capWhole`, a row of the grid at layer row + `toLayer`), the longest span of opaque texels in each row.
// Returns those spans; the sides leave them alone, and what else the cap covers whole is shaded with
// the sides.
std::vector<ColumnSpan> shadeCapAlone(QImage& layer, const std::vector<ColumnSpan>& capWhole, QPoint toLayer,
                                      const CapTexels& cap) {
    std::vector<ColumnSpan> capAlone(capWhole.size());
    for (size_t row = 0; row < capWhole.size(); ++row) {
        const ColumnSpan& span = capWhole[row];
        if (span.first > span.last) continue;
        const int y = int(row) + toLayer.y();
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y)) + toLayer.x();
        const ColumnSpan alone = capAlone[row] = laySoleCap(line, span, cap.row(y).from(toLayer.x()));
        // Outside the longest span the sides still count: those pixels are shaded with them.
        std::fill(line + span.first, line + std::max(span.first, alone.first), 0);
        std::fill(line + std::max(span.first, alone.last + 1), line + span.last + 1, 0);
    }
    return capAlone;
}

// The rim stroke over the shaded `layer`, where the cap covers it (`capLayer`'s red), lit by `light`:
// drawn by the painter, the stroke would be outlined afresh and its clip rasterised on every frame.
// `capToGrid` places the outline grid on the grid over `reach`, whose pixel (0, 0) is the layers' pixel
// `toLayer`; `shown` holds the grid's pixels the layers hold.
void lightRim(QImage& layer, const QImage& capLayer, const QTransform& capToGrid, const QRect& reach,
              const QRect& shown, QPoint toLayer, const QLinearGradient& light, PlasticState& state) {
    state.grid.reset(reach.width(), reach.height());
    state.grid.addPolygons(state.rimStroke, capToGrid);
    // Where along the gradient a grid pixel's centre lies, as a + x·dx + y·dy.
    const QTransform gridToCap = capToGrid.inverted();
    const QPointF axis = light.finalStop() - light.start();
    const double span = QPointF::dotProduct(axis, axis);
    const auto along = [&](QPointF grid) {
        return QPointF::dotProduct(gridToCap.map(grid) - light.start(), axis) / span;
    };
    const double at = along(QPointF(0.5, 0.5));
    const double dx = along(QPointF(1.5, 0.5)) - at;
    const double dy = along(QPointF(0.5, 1.5)) - at;
    const std::vector<GradientStop> stops = gradientStops(light.stops());
    // A grid pixel on each layer, without a call per pixel (which would also check for sharing).
    const uchar* capBits = capLayer.constBits();
    const qsizetype capStride = capLayer.bytesPerLine();
    uchar* layerBits = layer.bits();
    const qsizetype layerStride = layer.bytesPerLine();
    state.grid.forEachCovered(shown, [&](int x, int y, float coverage) {
        const qsizetype row = y + toLayer.y();
        const int column = x + toLayer.x();
        const int capCover = qRed(reinterpret_cast<const QRgb*>(capBits + row * capStride)[column]);
        if (capCover == 0) return;
        const std::array<float, 4> lit = gradientColour(stops, std::clamp(at + x * dx + y * dy, 0.0, 1.0));
        const float share = coverage * float(capCover) / 255;
        QRgb& pixel = reinterpret_cast<QRgb*>(layerBits + row * layerStride)[column];
        const float keep = 1 - lit[3] / 255 * share;
        const auto channel = [&](int under, float over) {
            return std::min(int(over * share + under * keep + 0.5f), 255);
        };
        pixel = qRgba(channel(qRed(pixel), lit[0]), channel(qGreen(pixel), lit[1]), channel(qBlue(pixel), lit[2]),
                      channel(qAlpha(pixel), lit[3]));
    });
}

// Draws the merged side runs, far to near, with their conic colours, and the cap over them. Filled
// with a conic gradient, every run costs an arc tangent per pixel over nearly the whole avatar, and
// the painter spreads each large fill over worker threads and waits for them, which on a busy machine
// costs more than the drawing itself. Instead the cap is rasterised on a layer of its own, and the runs
// together on a second, nearest first, each in a channel of its own (red, green, blue for up to three
// runs); a pixel's channels then say how much of each run and of the cap shows there, exactly the
// weights drawing them over each other would give. Each pixel is coloured from those weights, the
// runs' conic colours at its direction and the cap's texels, and the layer lands on the painter in one
// piece. The cap hides most of the sides: where it covers a pixel whole with an opaque texel, that
// pixel is shaded first, and the sides are neither rasterised nor shaded there.
void drawMergedVolume(QPainter& painter, const std::vector<SideRun>& runs, const CapFace& cap, const QRectF& bounds,
                      const QTransform& ctm, PlasticState& state, const QLinearGradient* rimLight) {
    static const QRgb channels[] = {0xffff0000, 0xff00ff00, 0xff0000ff};
    if (runs.size() > std::size(channels) || cap.texels.format() != QImage::Format_ARGB32_Premultiplied) return;
    painter.setTransform(ctm);
    const QTransform device = painter.deviceTransform();
    if (!device.isInvertible() || !painter.device()) return; // squashed flat: nothing shows
    const auto [pixels, reach] = volumeArea(bounds, device, *painter.device());
    QImage& layer = state.sideLayer;
    QImage& capLayer = state.capLayer;
    if (pixels.isEmpty() || !clearLayer(layer, pixels.size()) || !clearLayer(capLayer, pixels.size())) return;
    const QTransform base = device * QTransform::fromTranslate(-pixels.x(), -pixels.y());
    const FlatOutline flat = flattenedOutline(cap.outline, cap.frame * device);
    // Grid columns and rows to the layers' pixels.
    const QPoint toLayer = reach.topLeft() - pixels.topLeft();

    // Layer pixels to texel coordinates of the cap.
    const double texel = BOT_AVATAR_SPAN / cap.texels.width();
    const QTransform toTexels = (cap.frame * base).inverted() *
                                QTransform::fromTranslate(BOT_AVATAR_PAD, BOT_AVATAR_PAD) *
                                QTransform::fromScale(1 / texel, 1 / texel);
    const CapTexels capTexels(cap.texels, toTexels);

    const LaidRows capRows = fillSliceRuns(capLayer, pixels, reach, flat.polygons,
                                           {{{flat.toOutline * cap.frame * device}, channels[0]}}, state.grid);
    const std::vector<ColumnSpan> capAlone = shadeCapAlone(layer, capRows.whole, toLayer, capTexels);

    std::vector<SliceRun> sides;
    for (size_t k = runs.size(); k-- > 0;) {
        SliceRun side{{}, channels[k]};
        for (const QTransform& slice : runs[k].slices) side.slices.push_back(flat.toOutline * slice * device);
        sides.push_back(std::move(side));
    }
    const LaidRows sideRows = fillSliceRuns(layer, pixels, reach, flat.polygons, sides, state.grid, &capAlone);

    struct Shading {
        QTransform toGrid;         // layer pixels to the run's outline grid
        std::array<float, 2> step; // one pixel to the right on that grid
        std::array<std::array<float, 3>, 25> colours;
    };
    std::array<Shading, 3> shading{};
    for (size_t k = 0; k < runs.size(); ++k) {
        shading[k].toGrid = (runs[k].frame * base).inverted();
        shading[k].step = {float(shading[k].toGrid.m11()), float(shading[k].toGrid.m12())};
        const QGradientStops& stops = *runs[k].stops;
        for (size_t i = 0; i < 25; ++i) {
            const QColor c = stops.value(qsizetype(i)).second;
            shading[k].colours[i] = {float(c.red()), float(c.green()), float(c.blue())};
        }
    }
    for (int y = 0; y < pixels.height(); ++y) {
        // Only what the cap and the sides reached holds anything, and the pixels the cap shows alone
        // are done.
        const size_t row = size_t(y - toLayer.y());
        if (row >= capAlone.size()) continue;
        const ColumnSpan reached = hull(capRows.reached[row], sideRows.reached[row]);
        if (reached.first > reached.last) continue;
        const ColumnSpan& done = capAlone[row];
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const auto* capLine = reinterpret_cast<const QRgb*>(capLayer.constScanLine(y));
        const TexelWalk texels = capTexels.row(y);
        // Pixel centres on each run's grid, stepping along the row.
        std::array<std::array<float, 2>, 3> start{};
        for (size_t k = 0; k < runs.size(); ++k) {
            const QPointF at = mapAffine(shading[k].toGrid, QPointF(0.5, y + 0.5)) - QPointF(50, 50);
            start[k] = {float(at.x()), float(at.y())};
        }
        const auto shade = [&](int x) {
            const QRgb sides = line[x];
            const int capCover = qRed(capLine[x]);
            if ((sides & 0xffffff) == 0 && capCover == 0) {
                line[x] = 0;
                return;
            }
            QRgb capPixel = 0;
            if (capCover > 0) {
                capPixel = texels.at(x);
                if (capCover == 255 && qAlpha(capPixel) == 255) {
                    line[x] = capPixel;
                    return;
                }
            }
            const float face[4] = {float(qRed(capPixel)), float(qGreen(capPixel)), float(qBlue(capPixel)),
                                   float(qAlpha(capPixel))};
            // What of the sides still shows through the cap, 0…1.
            const float through = 1 - float(capCover) * face[3] / (255.f * 255.f);
            float sum[4] = {0, 0, 0, 0};
            const int weights[3] = {qRed(sides), qGreen(sides), qBlue(sides)};
            for (size_t k = 0; k < runs.size() && through > 0; ++k) {
                if (weights[k] == 0) continue;
                const float at =
                    turnOf(start[k][1] + float(x) * shading[k].step[1], start[k][0] + float(x) * shading[k].step[0]) *
                    24;
                const int i = std::min(int(at), 23);
                const float f = at - float(i);
                const auto& from = shading[k].colours[size_t(i)];
                const auto& to = shading[k].colours[size_t(i) + 1];
                for (size_t c = 0; c < 3; ++c) sum[c] += float(weights[k]) * (from[c] + (to[c] - from[c]) * f);
                sum[3] += float(weights[k]) * 255;
            }
            const float capShare = float(capCover) / 255;
            const auto channel = [&](size_t c) { return face[c] * capShare + sum[c] / 255 * through; };
            const int alpha = std::clamp(int(channel(3) + 0.5f), 0, 255);
            const auto colour = [&](size_t c) { return std::clamp(int(channel(c) + 0.5f), 0, alpha); };
            line[x] = qRgba(colour(0), colour(1), colour(2), alpha);
        };
        const auto shadeColumns = [&](int first, int last) {
            for (int x = first; x <= last; ++x) shade(x + toLayer.x());
        };
        if (done.first > done.last) {
            shadeColumns(reached.first, reached.last);
        } else {
            shadeColumns(reached.first, std::min(reached.last, done.first - 1));
            shadeColumns(std::max(reached.first, done.last + 1), reached.last);
        }
    }
    if (rimLight) {
        lightRim(layer, capLayer, cap.frame * device * QTransform::fromTranslate(-reach.x(), -reach.y()), reach,
                 (pixels & reach).translated(-reach.topLeft()), toLayer, *rimLight, state);
    }

    drawDeviceLayer(painter, layer, pixels, ctm, device);
}

} // namespace

double pillowProfile(double z, double floor) {
    return floor + (1 - floor) * std::sqrt(std::max(1 - z * z, 0.0));
}

std::array<PlasticSlice, PLASTIC_SLICES - 1> plasticSideSlices(const PlasticRig& rig) {
    const double sigma = rig.facing < 0 ? -1 : 1;
    std::array<PlasticSlice, SIDE_SLICES> slices;
    for (int i = 0; i < SIDE_SLICES; ++i) {
        PlasticSlice& slice = slices[size_t(i)];
        slice.j = sigma > 0 ? i : SIDE_SLICES - i;
        slice.z = 2.0 * slice.j / SIDE_SLICES - 1;
        const double facingZ = sigma * slice.z;
        slice.fill = facingZ > 0.4 ? PlasticSideFill::near : facingZ >= 0 ? PlasticSideFill::rim : PlasticSideFill::far;
        slice.transform = sliceTransform(rig, slice.z);
    }
    return slices;
}

QTransform plasticCapTransform(const PlasticRig& rig) {
    // The depth axis as the turn shows it: how far the back face sits from the front face.
    const double ex = rig.halfDepth * rig.sy / rig.cy;
    const double ey = -rig.halfDepth * rig.sp / (rig.cy * rig.cp);
    const double length = std::hypot(ex, ey);
    const double sigma = rig.facing < 0 ? -1 : 1;
    double ux = 1;
    double uy = 0;
    if (length > 1e-6) {
        ux = sigma * ex / length;
        uy = sigma * ey / length;
    }
    // Stretched along u to span −50…R, so the face covers the pillow's visible flank as well.
    const double R = 50 * rig.cap + std::sqrt(std::pow(50 * (1 - rig.cap), 2) + length * length);
    const double shift = (R - 50) * 0.5;
    const double k = (R + 50) / 100 - 1;
    const double a = 1 + k * ux * ux;
    const double b = k * ux * uy;
    const double c = k * ux * uy;
    const double d = 1 + k * uy * uy;
    const QTransform stretch(a, b, c, d, shift * ux - 50 * a - 50 * c, shift * uy - 50 * b - 50 * d);
    const QTransform turn(rig.cy, rig.sy * rig.sp, 0, rig.cp, 0, 0);
    return stretch * turn;
}

namespace {

// A texel's colour from the four matcap cells around its normal, weighted by w00…w11, as packed
// channels. Every texel of the cap takes one on every frame of a turning avatar, so where the processor
// has them the three channels are summed side by side, in the same order and so to the same values.
[[gnu::always_inline]] inline QRgb matcapTexel(const float* m, float w00, float w10, float w01, float w11) {
#if defined(__SSE2__)
    const __m128 weights = _mm_setr_ps(w00, w10, w01, w11);
    // Four floats from the last cell would read past the matcap's end: one before it, moved down a lane.
    const __m128 last = _mm_castsi128_ps(_mm_srli_si128(_mm_castps_si128(_mm_loadu_ps(m + 194)), 4));
    __m128 sum = _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0x00), _mm_loadu_ps(m));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0x55), _mm_loadu_ps(m + 3)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0xaa), _mm_loadu_ps(m + 192)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0xff), last));
    sum = _mm_add_ps(sum, _mm_set1_ps(0.5f));
    sum = _mm_min_ps(_mm_max_ps(sum, _mm_setzero_ps()), _mm_set1_ps(255.f));
    // Red, green, blue in the lanes of blue, green, red, as the pixel stores them; the fourth lane is
    // the next cell's and gives way to an opaque alpha.
    const __m128i channels = _mm_shuffle_epi32(_mm_cvttps_epi32(sum), 0xc6);
    const __m128i words = _mm_packs_epi32(channels, channels);
    return QRgb(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))) | 0xff000000u;
#else
    int channel[3];
    for (size_t c = 0; c < 3; ++c) {
        const float v = w00 * m[c] + w10 * m[3 + c] + w01 * m[192 + c] + w11 * m[195 + c] + 0.5f;
        channel[c] = int(std::clamp(v, 0.f, 255.f));
    }
    return qRgba(channel[0], channel[1], channel[2], 255);
#endif
}

} // namespace

void shadeTexels(const BotAvatarForm& form, const Matcap& matcap, uchar* pixels,
                 const std::array<float, 256>& factors) {
    const size_t count = size_t(form.N) * size_t(form.N);
    auto* out = reinterpret_cast<QRgb*>(pixels);
    for (size_t t = 0; t < count; ++t) {
        const uint8_t ao = form.ao[t];
        if (ao == 0) {
            out[t] = 0;
            continue;
        }
        const float a = factors[ao];
        const float fx = float(form.wx[t]) * 0.003921569f;
        const float fy = float(form.wy[t]) * 0.003921569f;
        const float w00 = a * (1 - fx) * (1 - fy);
        const float w10 = a * fx * (1 - fy);
        const float w01 = a * (1 - fx) * fy;
        const float w11 = a * fx * fy;
        out[t] = matcapTexel(matcap.data() + size_t(form.i00[t]) * 3, w00, w10, w01, w11);
    }
}

QGradientStops sideStops(const Matcap& matcap, double nz, double darken) {
    const double r = std::sqrt(1 - nz * nz);
    const double mul = 1 - darken;
    QGradientStops stops;
    stops.reserve(25);
    for (int i = 0; i <= 24; ++i) {
        const double theta = 2 * std::numbers::pi * i / 24;
        const double fx = (r * std::cos(theta) * 0.5 + 0.5) * 63;
        const double fy = (r * std::sin(theta) * 0.5 + 0.5) * 63;
        const int ix = std::clamp(int(fx), 0, 62);
        const int iy = std::clamp(int(fy), 0, 62);
        const double tx = fx - ix;
        const double ty = fy - iy;
        const double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
        const size_t q = size_t(iy * MATCAP_M + ix) * 3;
        const size_t at[4] = {q, q + 3, q + 192, q + 195};
        int channel[3];
        for (size_t c = 0; c < 3; ++c) {
            double sum = 0;
            for (size_t k = 0; k < 4; ++k) sum += w[k] * double(matcap[at[k] + c]);
            channel[c] = std::clamp(int(std::floor(sum * mul)), 0, 255);
        }
        stops.append({i / 24.0, QColor(channel[0], channel[1], channel[2])});
    }
    return stops;
}

bool drawPlasticCap(QPainter& painter, const QPainterPath& path, const QString& key, const PlasticRig& rig,
                    PlasticState& state, const BotColor& base, const BotAvatarMaterial& material, bool merged) {
    const int N = botAvatarTier(rig.dev);
    const BotAvatarFormPointer form = formFor(key, path, N, rig.halfDepth, rig.still);
    if (!form) return false;
    const BotAvatarCapFrame frame = capFrame(rig);

    advanceMatcap(state, frame, rig, base, material);
    const double aoK = updateOcclusion(state, material.shadow);

    if (state.texels.isNull() || state.N != N) {
        state.texels = QImage(N, N, QImage::Format_ARGB32_Premultiplied);
        state.N = N;
        state.imgVersion = -1;
    }
    if (state.texels.isNull()) return false;

    if (state.imgVersion != state.mixVersion || state.imgAoK != aoK || state.imgForm != form) {
        // Written through the state's own image: a brush that still holds the previous picture
        // keeps it, since writing detaches the shared pixels first.
        uchar* pixels = state.texels.bits();
        if (!pixels) return false;
        shadeTexels(*form, state.mcMix, pixels, state.aoMul);
        state.imgVersion = state.mixVersion;
        state.imgAoK = aoK;
        state.imgForm = form;
        state.image = state.texels;
    }
    if (state.image.isNull()) return false;

    if (!state.near) {
        // From the newest matcap: the sides are small enough that a fade would not show.
        state.sideStops[size_t(PlasticSideFill::far)] = sideStops(state.mc, 0, std::min(material.shadow * 0.25, 0.6));
        state.sideStops[size_t(PlasticSideFill::rim)] = sideStops(state.mc, 0, 0);
        state.sideStops[size_t(PlasticSideFill::near)] = sideStops(state.mc, 0.55, 0);
        const auto conic = [&state](PlasticSideFill fill) {
            return QBrush(conicGradient(QPointF(50, 50), 0, state.sideStops[size_t(fill)]));
        };
        state.near = conic(PlasticSideFill::near);
        state.rimG = conic(PlasticSideFill::rim);
        state.far = conic(PlasticSideFill::far);
    }

    QPainterPath outline = path;
    outline.setFillRule(Qt::WindingFill);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const auto fillOf = [&state](PlasticSideFill fill) -> const QBrush& {
        switch (fill) {
        case PlasticSideFill::near:
            return *state.near;
        case PlasticSideFill::rim:
            return *state.rimG;
        case PlasticSideFill::far:
            break;
        }
        return *state.far;
    };
    const bool rim = rig.dev >= 256 && material.rim > 0 && material.highlight > 0;
    const auto slices = plasticSideSlices(rig);
    const QTransform capFrame = plasticCapTransform(rig);
    const QTransform cap = capFrame * rig.ctm;
    if (!merged) {
        for (const PlasticSlice& slice : slices) {
            painter.setTransform(slice.transform * rig.ctm);
            painter.fillPath(outline, fillOf(slice.fill));
        }
        painter.setTransform(cap);
        // The image covers the outline grid's −3…103, exactly as the form was rasterised.
        QBrush face(state.image);
        const double texel = BOT_AVATAR_SPAN / N;
        face.setTransform(QTransform::fromScale(texel, texel) *
                          QTransform::fromTranslate(-BOT_AVATAR_PAD, -BOT_AVATAR_PAD));
        painter.fillPath(outline, face);
    } else {
        // One path per run, in the frame of the run's middle slice, so that the rasteriser
        // anti-aliases one shape instead of stacking the edges of several.
        std::vector<SideRun> runs;
        QRectF bounds;
        const QRectF grid = outline.controlPointRect();
        for (size_t a = 0; a < slices.size();) {
            size_t b = a;
            while (b + 1 < slices.size() && slices[b + 1].fill == slices[a].fill) ++b;
            SideRun run{slices[(a + b) / 2].transform, {}, &state.sideStops[size_t(slices[a].fill)]};
            for (size_t k = a; k <= b; ++k) {
                run.slices.push_back(slices[k].transform);
                bounds |= slices[k].transform.mapRect(grid);
            }
            runs.push_back(std::move(run));
            a = b + 1;
        }
        bounds |= capFrame.mapRect(grid);
        QLinearGradient rimLight;
        if (rim) {
            rimOutline(state, key, outline);
            rimLight = rimGradient(frame.L, material);
        }
        drawMergedVolume(painter, runs, {capFrame, outline, state.image}, bounds, rig.ctm, state,
                         rim ? &rimLight : nullptr);
    }

    if (!merged && rim)
        strokeRim(painter, outline, rimOutline(state, key, outline), cap, rimGradient(frame.L, material));

    painter.restore();
    painter.setTransform(rig.ctm);
    return true;
}

} // namespace kivo

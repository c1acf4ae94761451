/*
 * Paints a tapering ribbon that circles the avatar on a flattened, tilted ellipse, one half per
 * call, which lets a caller draw the body between the two. Pose and settings become a plan of
 * sampled runs, each run becomes a stack of filled outlines with conical gradients, and the
 * painter fills the stack in order. The geometry is worked out around the origin in the ring's
 * untilted frame; the tilt enters only through the light angle and the final transform.
 */
#include "render/mascot/bot_avatar_whirl.h"

#include "render/mascot/conic_gradient.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivo {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double TILT = 0.28;     // the ring's turn in the avatar's frame, radians
constexpr double OVERLAP = 0.012; // how far a run reaches past its last segment, so runs meet without a gap

// Both factors multiply a sample's width, and the offset is a vertical shift, not one along the
// normal. For a width of 10 the dark edge is 8 wide and 3.2 lower, so at the bottom of the ring it
// reaches 2.2 beyond the base.
struct Band {
    double widthFactor;
    double offsetFactor;
};
// Halo, dark edge, base, light stripe, white core.
constexpr std::array<Band, 5> bands{{{2.6, 0}, {0.8, 0.32}, {1.0, 0}, {0.62, -0.16}, {0.24, -0.3}}};

// An ellipse's normal differs from its radius; swapping the radii gives its direction. With both
// radii 0 the zero vector is returned, which avoids dividing by zero.
QPointF normalAt(double rx, double ry, double theta) {
    const double nx = ry * std::cos(theta);
    const double ny = rx * std::sin(theta);
    const double length = std::hypot(nx, ny);
    if (length == 0) return {nx, ny};
    return {nx / length, ny / length};
}

// A band of the given widths around centre-line points: out along the normals, back along the inside.
QPainterPath bandPath(const std::vector<QPointF>& centres, const std::vector<QPointF>& normals,
                      const std::vector<double>& widths) {
    QPainterPath path;
    // Where the outline covers a spot twice in the same direction, the winding rule still fills
    // it; the odd-even rule would leave a hole.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(centres[0] + normals[0] * (widths[0] / 2));
    for (size_t i = 1; i < centres.size(); ++i) path.lineTo(centres[i] + normals[i] * (widths[i] / 2));
    for (size_t i = centres.size(); i-- > 0;) path.lineTo(centres[i] - normals[i] * (widths[i] / 2));
    path.closeSubpath();
    return path;
}

QConicalGradient bandFill(const std::vector<QPointF>& centres, QPointF centre, double start,
                          const std::vector<QColor>& colours) {
    std::vector<QPointF> relative;
    relative.reserve(centres.size());
    for (const QPointF& p : centres) relative.push_back(p - centre);
    const std::vector<double> locations = whirlStopLocations(relative, start);
    QGradientStops stops;
    stops.reserve(qsizetype(locations.size()));
    for (size_t i = 0; i < locations.size(); ++i) stops.append({locations[i], colours[i]});
    return conicGradient(centre, start, stops);
}

} // namespace

// The reference points into the cache and holds only until a later call adds a colour, since an
// insert can move entries and a clear drops them.
const WhirlInk& WhirlInk::of(const BotColor& body) {
    // Four colours per body colour; emptied past 200 colours, more than the palette and the colour
    // picker give in a session.
    static QHash<BotColor, WhirlInk> whirlInkCache;
    if (const auto found = whirlInkCache.constFind(body); found != whirlInkCache.cend()) return *found;
    if (whirlInkCache.size() > 200) whirlInkCache.clear();
    return *whirlInkCache.insert(
        body, {body.shade(0.1, 0.02), body.shade(0.3, 0.04), body.shade(-0.22, 0.08), body.shade(0.2, 0)});
}

// `u` runs from 0 at the full end toward 1 at the thin end; above 1 the power would be NaN. `band`
// swings from 1 at the ring's lowest point to 0.2 at its highest, so the far side is thinner and
// fainter. The first five alphas follow the order of `bands`, and the sixth belongs to the shadow.
WhirlSample whirlSample(double u, double theta, double mid, double lambda, double f, double widthFactor) {
    const double band = 0.4 * std::sin(mid) + 0.6;
    const double taper = std::pow(1 - u, 1.3);
    const double wobble = std::sin(9 * u + 1.2);
    const double a = f * (0.7 * taper + 0.3) * band;
    const double L = 0.5 * std::cos(mid - lambda) + 0.5;
    WhirlSample sample;
    sample.theta = theta;
    sample.width = widthFactor * (8 * taper + 2) * band * (1 + 0.18 * wobble);
    sample.fade = taper;
    sample.alpha = {0.2 * a,        0.45 * a, 0.72 * a, 0.78 * a * (0.6 * L + 0.4), 0.9 * a * (0.85 * L * L + 0.15),
                    0.2 * f * taper};
    return sample;
}

std::optional<WhirlPlan> planWhirl(const BotAvatarPose& pose, double lx, double ly, bool front,
                                   const BotAvatarWhirl& whirl) {
    const double s = pose.whirl * whirl.strength;
    // Written as a negated comparison so that a NaN strength also draws nothing.
    if (!(s > 0.01)) return std::nullopt;
    WhirlPlan plan;
    plan.f = std::min(s, 1.0);
    plan.rx = whirl.size * 57;
    // The front half bulges more than the back: at size and tilt 1, `ry` is about 26 against 19.6.
    // Both share `rx`, so the two curves meet at the sides.
    plan.ry = (front ? 1.14 : 0.86) * whirl.tilt * plan.rx * 0.4;
    plan.width = whirl.width;
    const double A = whirl.length * 1.55 * PI;
    const double phi = pose.whirlAngle;
    // The ring is later turned by −TILT, so the light's angle gets TILT added to stay put in the
    // avatar's frame.
    const double lambda = std::atan2(ly, lx) + TILT;
    const double step = A / WHIRL_SEGMENTS;
    const double half = (step + OVERLAP) / 2;
    // The middle of a segment decides its half, so each segment lands in exactly one of the front
    // and back plans.
    const auto onThisHalf = [&](int k) { return (std::sin(A * k / WHIRL_SEGMENTS - phi + half) > 0) == front; };
    for (int k = 0; k < WHIRL_SEGMENTS;) {
        if (!onThisHalf(k)) {
            ++k;
            continue;
        }
        WhirlRun run{k, k, {}};
        while (run.last + 1 < WHIRL_SEGMENTS && onThisHalf(run.last + 1)) ++run.last;
        // One sample per segment start plus a closing one: segments 3 to 5 give four samples. The
        // closing sample reuses the last segment's `u`, so only its angle differs, and a run has
        // at least two points.
        for (int i = run.first; i <= run.last + 1; ++i) {
            const double u = double(std::min(i, run.last)) / WHIRL_SEGMENTS;
            const double theta = A * u - phi + (i > run.last ? step + OVERLAP : 0);
            run.samples.push_back(whirlSample(u, theta, A * u - phi + half, lambda, plan.f, whirl.width));
        }
        k = run.last + 1;
        plan.runs.push_back(std::move(run));
    }
    return plan;
}

std::vector<double> whirlStopLocations(const std::vector<QPointF>& points, double start) {
    std::vector<double> locations;
    locations.reserve(points.size());
    double previous = -1;
    for (const QPointF& p : points) {
        // The second fmod brings negative angles into one turn: a quarter turn before `start`
        // becomes 0.75.
        double q = std::fmod(std::fmod(std::atan2(p.y(), p.x()) - start, 2 * PI) + 2 * PI, 2 * PI) / (2 * PI);
        // Gradient stops must rise and stay within 0…1, so a location that fails to grow is
        // nudged: 0.4 after 0.5 becomes 0.5001.
        if (!(q > previous)) q = std::min(previous + 0.0001, 1.0);
        locations.push_back(q);
        previous = q;
    }
    return locations;
}

std::vector<WhirlBand> whirlBands(const WhirlPlan& plan, const WhirlInk& ink, bool front) {
    const BotColor white(255, 255, 255);
    const BotColor black(0, 0, 0);
    const std::array<const BotColor*, 5> colours{&ink.halo, &ink.dark, &ink.base, &ink.light, &white};
    std::vector<WhirlBand> out;
    for (const WhirlRun& run : plan.runs) {
        const std::vector<WhirlSample>& samples = run.samples;
        const size_t n = samples.size();
        std::vector<QPointF> normals(n);
        std::vector<QPointF> ring(n); // the centre line itself
        for (size_t i = 0; i < n; ++i) {
            normals[i] = normalAt(plan.rx, plan.ry, samples[i].theta);
            ring[i] = {plan.rx * std::cos(samples[i].theta), plan.ry * std::sin(samples[i].theta)};
        }
        const double start = std::atan2(ring[0].y(), ring[0].x());
        std::vector<QPointF> centres(n);
        std::vector<double> widths(n);
        std::vector<QColor> stops(n);
        // The shadow goes in ahead of its run's bands because list order is paint order. `front`
        // must match the value the plan was made with.
        if (front) {
            for (size_t i = 0; i < n; ++i) {
                centres[i] = ring[i] + QPointF(0, 3.5);
                widths[i] = 1.5 * plan.width * (8 * samples[i].fade + 2);
                stops[i] = black.withAlpha(samples[i].alpha[5]);
            }
            out.push_back({bandPath(centres, normals, widths), bandFill(centres, {0, 3.5}, start, stops)});
        }
        // `bands`, `colours` and the alphas share this index, so reordering one means reordering
        // all three.
        for (size_t b = 0; b < bands.size(); ++b) {
            for (size_t i = 0; i < n; ++i) {
                centres[i] = ring[i] + QPointF(0, bands[b].offsetFactor * samples[i].width);
                widths[i] = bands[b].widthFactor * samples[i].width;
                stops[i] = colours[b]->withAlpha(samples[i].alpha[b]);
            }
            const QPointF centre(0, bands[b].offsetFactor * samples[n / 2].width);
            out.push_back({bandPath(centres, normals, widths), bandFill(centres, centre, start, stops)});
        }
    }
    return out;
}

QTransform whirlFrame(const QTransform& base) {
    QTransform turn;
    turn.rotateRadians(-TILT);
    // QTransform products apply from left to right: turn about the ring's centre, move down 5,
    // then `base`. Another order would tilt the shift too.
    return turn * QTransform::fromTranslate(0, 5) * base;
}

void drawWhirl(QPainter& painter, const BotAvatarPose& pose, const BotColor& color, double lx, double ly, bool front,
               const BotAvatarWhirl& whirl, const QTransform& base) {
    const auto plan = planWhirl(pose, lx, ly, front, whirl);
    if (!plan) return;
    const std::vector<WhirlBand> list = whirlBands(*plan, WhirlInk::of(color), front);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // This replaces the painter's transform instead of adding to it, so `base` must carry the
    // whole mapping to the device.
    painter.setTransform(whirlFrame(base));
    for (const WhirlBand& band : list) painter.fillPath(band.path, QBrush(band.fill));
    painter.restore();
}

} // namespace kivo

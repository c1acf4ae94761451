#include "render/mascot/bot_avatar_face.h"

#include "render/mascot/slice_volume.h"

#include <QHash>
#include <QHashFunctions>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

constexpr double SPHERE = 30; // radius of the sphere the features sit on, in face units
// Each cache of feature paths is emptied past this many: a path is a few hundred bytes, and the
// expressions animate through far fewer rounded shapes.
constexpr qsizetype PATHS_LIMIT = 256;

// Halves away from zero, as the caches' keys are made.
double fiftieths(double value) {
    return std::round(value * 50);
}

double thousandth(double value) {
    return std::round(value * 1000) / 1000;
}

// The weights every feature blends its looks by.
struct Weights {
    double normal = 0;   // the share not laughing
    double laughing = 0; // laughing while working
    double h = 0;        // height of a jump, grid units
    double b = 0;        // breath, 0…1
};

Weights weights(const BotAvatarPose& pose) {
    const auto [wD, wW, wS] = pose.w;
    (void)wS;
    return {wD + (1 - pose.laugh) * wW, pose.laugh * wW, pose.y <= 0 ? -pose.y : 0, 0.5 * pose.breath + 0.5};
}

template <typename Key>
void remember(QHash<Key, QPainterPath>& cache, const Key& key, const QPainterPath& path) {
    cache.insert(key, path);
    if (cache.size() > PATHS_LIMIT) {
        cache.clear();
        cache.insert(key, path);
    }
}

// The quadratic from (−hw, y0) through the control (0, y1) to (hw, y0), as eight straight segments.
QPainterPath eyePath(int64_t A, int64_t B, int64_t C) {
    static QHash<int64_t, QPainterPath> eyePaths;
    const int64_t key = eyeKey(A, B, C);
    if (const auto found = eyePaths.constFind(key); found != eyePaths.cend()) return *found;
    const double hw = double(A) / 50;
    const double y0 = double(B) / 50;
    const double y1 = double(C) / 50;
    QPainterPath path;
    path.moveTo(-hw, y0);
    for (int k = 1; k <= 8; ++k) {
        const double t = k / 8.0;
        const double u = 1 - t;
        path.lineTo(thousandth(hw * t * t - hw * u * u), thousandth(y0 * (t * t + u * u) + 2 * y1 * t * u));
    }
    remember(eyePaths, key, path);
    return path;
}

QPainterPath mouthPath(const Mouth& m) {
    static QHash<Mouth, QPainterPath> mouthPaths;
    if (const auto found = mouthPaths.constFind(m); found != mouthPaths.cend()) return *found;
    const double s = MOUTH_SIN;
    const double c = MOUTH_COS;
    const double t0 = m.t0;
    const double hw = m.hw;
    const double k = 4.0 / 3;
    const auto at = [](double x, double y) { return QPointF(thousandth(x), thousandth(y)); };
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(at(t0 * s - hw, -t0 * c));
    path.cubicTo(at(-hw * (1 - m.a), m.yt - t0), at(hw * (1 - m.a), m.yt - t0), at(hw - t0 * s, -t0 * c));
    path.cubicTo(at(hw - t0 * s + k * t0 * c, -t0 * c - k * t0 * s), at(hw + t0 * s + k * t0 * c, t0 * c - k * t0 * s),
                 at(hw + t0 * s, t0 * c));
    path.cubicTo(at(hw * (1 - m.ab), m.yb + t0), at(-hw * (1 - m.ab), m.yb + t0), at(-hw - t0 * s, t0 * c));
    path.cubicTo(at(-hw - t0 * s - k * t0 * c, t0 * c - k * t0 * s), at(t0 * s - hw - k * t0 * c, -t0 * c - k * t0 * s),
                 at(t0 * s - hw, -t0 * c));
    path.closeSubpath();
    remember(mouthPaths, m, path);
    return path;
}

// The outline of an eye's stroke, as a pen of the eye's width with round ends and joins draws it.
// Stroking is most of what an eye costs, and a face at rest or blinking strokes the same few eyes.
QPainterPath eyeStroke(const FaceFeature& eye) {
    static QHash<std::pair<int64_t, double>, QPainterPath> strokes;
    const std::pair key{eye.eyeKey, eye.lineWidth};
    if (const auto found = strokes.constFind(key); found != strokes.cend()) return *found;
    QPainterPathStroker stroker(QPen(Qt::black, eye.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    stroker.setMiterLimit(10);
    QPainterPath stroke = stroker.createStroke(eye.path);
    stroke.setFillRule(Qt::WindingFill);
    remember(strokes, key, stroke);
    return stroke;
}

} // namespace

size_t qHash(const Mouth& mouth, size_t seed) noexcept {
    const auto plain = [](double v) { return v == 0 ? 0.0 : v; };
    return qHashMulti(seed, plain(mouth.hw), plain(mouth.t0), plain(mouth.a), plain(mouth.yt), plain(mouth.ab),
                      plain(mouth.yb));
}

std::optional<FacePlacement> placeFaceFeature(double fx, double fy, double yaw, double pitch) {
    const double ax = std::asin(std::clamp(fx / SPHERE, -1.0, 1.0)) + yaw;
    const double ay = std::asin(std::clamp(fy / -SPHERE, -1.0, 1.0)) + pitch;
    const double facing = std::cos(ax) * std::cos(ay);
    if (facing <= 0.02) return std::nullopt;
    return FacePlacement{QTransform(std::max(std::cos(ax), 0.02), 0, 0, std::max(std::cos(ay), 0.02),
                                    SPHERE * std::sin(ax) * std::cos(ay), -SPHERE * std::sin(ay)),
                         std::min(5 * facing, 1.0)};
}

Mouth mouthNumbers(const BotAvatarPose& pose) {
    const auto [wD, wW, wS] = pose.w;
    const Weights k = weights(pose);
    const double dD = (0.6 + 0.4 * wD) * (1 + 0.06 * pose.breath);
    const double dW = (0.6 + 0.4 * wW) * (1 + 0.25 * k.h / 26);
    const double r = wS * 2.7 * (1 + 0.25 * pose.breath);
    const auto q = [](double v) { return fiftieths(v) / 50; };
    return {q(6.5 * dD * wD + 9.5 * dW * wW + r * wS),
            q(1.9 * wD),
            q(2.0 / 3 * (wD + wW)),
            q(3.53 * dD * wD + 1.6 * dW * wW - 4.0 / 3 * r * wS),
            q(2.0 / 3 * wD),
            q(3.53 * dD * wD + 17.3 * dW * wW + 4.0 / 3 * r * wS)};
}

std::vector<FaceFeature> faceFeatures(const BotAvatarPose& pose, BotAvatarFace face) {
    const double wS = pose.w[2];
    const Weights k = weights(pose);
    const double base = face == BotAvatarFace::eyes ? 1 : -3.5;
    std::vector<FaceFeature> features;
    for (const auto& [side, blink] : {std::pair{-1.0, pose.blinkL}, std::pair{1.0, pose.blinkR}}) {
        const double open = std::clamp(pose.eyeOpen * (1 - blink), 0.0, 1.0);
        const double n = k.normal * open;
        const double c = k.normal * (1 - open);
        const double fx = side * 12.5 + pose.lookX * (n + 0.5 * (k.laughing + c));
        const double fy = base + pose.lookY * (n + 0.5 * c);
        const auto placement = placeFaceFeature(fx, fy, pose.yaw, pose.pitch);
        if (!placement) continue;
        const double hw = 6 * wS + 6.2 * k.laughing + 0.01 * n + 5.4 * c;
        const double y0 = (k.b - 1.4) * wS + k.laughing * (2.2 - 1.5 * k.h / 26) + 1.1 * n + 0.6 * c;
        const double y1 = (2 * k.b + 5.4) * wS + k.laughing * (-11.4 - 4 * k.h / 26) - 3.3 * n + 0.6 * c;
        const auto A = int64_t(fiftieths(hw));
        const auto B = int64_t(fiftieths(y0));
        const auto C = int64_t(fiftieths(y1));
        FaceFeature eye;
        eye.placement = *placement;
        eye.path = eyePath(A, B, C);
        eye.lineWidth = 4 * wS + 4.4 * k.laughing + 12.6 * n + 2.8 * c;
        eye.eyeKey = eyeKey(A, B, C);
        features.push_back(std::move(eye));
    }
    if (face == BotAvatarFace::mouth) {
        const auto [wD, wW, wS2] = pose.w;
        const auto placement =
            placeFaceFeature(0.35 * pose.lookX, 12.5 * wD + 11.6 * wW + 15.5 * wS2, pose.yaw, pose.pitch);
        if (placement) {
            FaceFeature mouth;
            mouth.placement = *placement;
            mouth.mouth = mouthNumbers(pose);
            mouth.path = mouthPath(*mouth.mouth);
            features.push_back(std::move(mouth));
        }
    }
    return features;
}

void drawFace(QPainter& painter, const BotAvatarPose& pose, const BotAvatarDrawConfig& cfg,
              BotAvatarRenderState& scratch) {
    const std::vector<FaceFeature> features = faceFeatures(pose, cfg.face);
    if (features.empty() || !painter.device()) return;
    painter.save();
    const QTransform T0 = painter.transform();
    const double O0 = painter.opacity();
    const QRgb ink = qPremultiply(cfg.ink.color().rgba());
    for (const FaceFeature& feature : features) {
        const QPainterPath shape = feature.mouth ? feature.path : eyeStroke(feature);
        painter.setOpacity(O0 * feature.placement.opacity);
        painter.setTransform(feature.placement.transform * T0);
        // Filled by the painter, a feature's antialiased spans are many enough that the painter hands
        // them to its worker threads and waits, which costs more than the fill: laid on a layer of
        // the feature's own size, it lands in one piece.
        const QTransform device = painter.deviceTransform();
        if (!device.isInvertible()) continue; // squashed flat: nothing shows
        const auto [pixels, reach] = volumeArea(shape.controlPointRect(), device, *painter.device());
        if (pixels.isEmpty() || !clearLayer(scratch.layer, pixels.size())) continue;
        // Flattened finer than the volume: an eye is a small round dot, and its chords at a quarter of a
        // pixel fall unevenly around it, so that the two eyes would no longer mirror each other.
        const FlatOutline flat = flattenedOutline(shape, device * QTransform::fromScale(4, 4));
        fillSliceRuns(scratch.layer, pixels, reach, flat.polygons, {{{flat.toOutline * device}, ink}},
                      scratch.volumeGrid);
        drawDeviceLayer(painter, scratch.layer, pixels, painter.transform(), device);
    }
    painter.restore();
}

} // namespace kivo

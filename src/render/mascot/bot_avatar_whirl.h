#pragma once

// The halo band: a glowing ribbon circling the avatar like a tilted ring, fading towards its tail and
// travelling round as the pose's whirl angle advances. Drawn in two halves, the back one before the
// body and the front one after the face, so the body hides the ribbon where it passes behind.
// Interface thread only.

#include "render/mascot/bot_avatar_pose.h"
#include "render/mascot/bot_avatar_types.h"
#include "render/mascot/bot_color.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <array>
#include <optional>
#include <vector>

namespace kivo {

inline constexpr int WHIRL_SEGMENTS = 34;

// The ribbon's colours, from the body colour; cached per body colour.
struct WhirlInk {
    BotColor base;
    BotColor light;
    BotColor dark;
    BotColor halo;

    static const WhirlInk& of(const BotColor& body);
};

// One point along a run of the ribbon.
struct WhirlSample {
    double theta = 0; // angle on the ellipse
    double width = 0; // band width
    double fade = 0;  // the tail's taper, 1 at the head
    // Opacities of the five bands (halo, dark edge, base, light stripe, white core) and of the
    // front half's shadow band.
    std::array<double, 6> alpha{};
};

// The sample at u = k / 34 along the arc, on the ellipse at `theta`, whose segment's middle is at
// `mid`; `lambda` is the light's angle in the ribbon's frame, f the overall fade.
WhirlSample whirlSample(double u, double theta, double mid, double lambda, double f, double widthFactor);

struct WhirlRun {
    int first = 0; // segments first…last, all on the drawn half
    int last = 0;
    std::vector<WhirlSample> samples; // one per segment and one just past the last
};

struct WhirlPlan {
    double f = 0;  // overall fade
    double rx = 0; // the ellipse
    double ry = 0;
    double width = 1; // the settings' width factor
    std::vector<WhirlRun> runs;
};

// What one half draws, or none when the ribbon is too faint to draw at all.
std::optional<WhirlPlan> planWhirl(const BotAvatarPose& pose, double lx, double ly, bool front,
                                   const BotAvatarWhirl& whirl);

// Conic stop locations for points around a centre (the points relative to it), starting at `start`
// radians: the angle past the start as a fraction of a turn, forced to rise by 0.0001 where it does not.
std::vector<double> whirlStopLocations(const std::vector<QPointF>& points, double start);

// The filled shapes of a half in drawing order, in the ribbon's frame: per run, on the front half a
// shadow band first, then the five bands.
struct WhirlBand {
    QPainterPath path;
    QConicalGradient fill;
};
std::vector<WhirlBand> whirlBands(const WhirlPlan& plan, const WhirlInk& ink, bool front);

// The ribbon's frame: lowered by 5 units and turned by −0.28 rad in the avatar's frame.
QTransform whirlFrame(const QTransform& base);

// Draws one half; the painter is left as it was.
void drawWhirl(QPainter& painter, const BotAvatarPose& pose, const BotColor& color, double lx, double ly, bool front,
               const BotAvatarWhirl& whirl, const QTransform& base);

} // namespace kivo

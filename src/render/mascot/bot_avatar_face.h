#pragma once

// The avatar's eyes and, for faces of kind mouth, its mouth. The features sit on a sphere of radius
// 30 face units around the face centre, so that they slide, narrow and fade as the head turns, and
// their shapes blend between the moods' looks by the pose's weights. Each distinct shape, quantised
// to 1/50 unit, is built once and kept: a blinking, breathing face reuses a few hundred paths.
// Interface thread only.

#include "render/mascot/bot_avatar_draw_config.h"
#include "render/mascot/bot_avatar_pose.h"
#include "render/mascot/bot_avatar_render_state.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

inline constexpr double MOUTH_SIN = 0.6318982762618849; // sin 0.684: the tilt of the mouth's corner caps
inline constexpr double MOUTH_COS = 0.7750513327885183; // cos 0.684

// A mouth's numbers, each a multiple of 1/50: half width, corner radius, the top and bottom edges'
// control positions and heights.
struct Mouth {
    double hw = 0;
    double t0 = 0;
    double a = 0;
    double yt = 0;
    double ab = 0;
    double yb = 0;

    bool operator==(const Mouth&) const = default;
};

size_t qHash(const Mouth& mouth, size_t seed = 0) noexcept;

// An eye's quantised numbers (half width, end height and control height, each × 50) as one key.
// 64 bits: the control height of a laugh in mid-jump reaches about ±770, and 4,000,000 × 770 is past
// what 32 bits hold.
constexpr int64_t eyeKey(int64_t A, int64_t B, int64_t C) {
    return A + 2000 * B + 4'000'000 * C;
}

// Where a feature at face position (fx, fy) lands on the turned sphere: face units to the face's
// frame, and the share of the face's opacity it keeps. None when it has turned away.
struct FacePlacement {
    QTransform transform;
    double opacity = 1;
};
std::optional<FacePlacement> placeFaceFeature(double fx, double fy, double yaw, double pitch);

struct FaceFeature {
    FacePlacement placement;
    QPainterPath path;          // around the feature's own origin, in face units
    double lineWidth = 0;       // eyes: stroked this wide with round ends
    int64_t eyeKey = 0;         // eyes
    std::optional<Mouth> mouth; // the mouth, filled instead of stroked
};

// What drawFace draws, in order: the left eye, the right eye, then the mouth; features turned away
// are left out.
std::vector<FaceFeature> faceFeatures(const BotAvatarPose& pose, BotAvatarFace face);

// The mouth's numbers for a pose.
Mouth mouthNumbers(const BotAvatarPose& pose);

// Draws the face in the ink colour. The painter's transform places the face's origin on the face
// centre with one unit per face unit; its transform and opacity are the base of every feature and
// are restored on return. `scratch` lends its layer and grid, which the frame's volume is done with.
void drawFace(QPainter& painter, const BotAvatarPose& pose, const BotAvatarDrawConfig& cfg,
              BotAvatarRenderState& scratch);

} // namespace kivo

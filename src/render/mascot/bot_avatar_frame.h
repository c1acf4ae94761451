#pragma once

// One whole frame of an avatar: the back half of the halo band, the extruded volume of its parts and
// of its body, the face and the front half of the band. The volume is a 2.5-D illusion: 17 scaled
// copies of the flat outline stacked along a depth axis that turns with the pose, either handed to
// the plastic look or filled with the vector colours of the crisp, smooth or flat shading.
// Interface thread only; paints into any QPainter, so tests and the gallery draw into a QImage.

#include "render/mascot/bot_avatar_draw_config.h"
#include "render/mascot/bot_avatar_pose.h"
#include "render/mascot/bot_avatar_render_state.h"

#include <QPainter>
#include <QTransform>

#include <vector>

namespace kivo {

// The caller's drawing surface is a square of 1.5 × box, and the grid centre sits 0.1 × box below
// its centre, so that jumps, turns and the halo stay inside it.
inline constexpr double BOT_AVATAR_OVERSCAN = 1.5;
inline constexpr double BOT_AVATAR_RISE = 0.1;

// What a frame computes once from its box, pose and configuration.
struct BotAvatarFrameNumbers {
    double lx = 0; // light direction in the avatar's frame, y downwards
    double ly = -1;
    double unit = 1; // box / 100
    double sinYaw = 0;
    double cosYaw = 1;
    double sinPitch = 0;
    double cosPitch = 1;
    double facing = 1; // negative while the back shows
    double cyc = 1;    // cos yaw and cos pitch kept at a magnitude of at least 0.22
    double cpc = 1;
    double floor = 1;  // the pillow profile's size at the front and back faces
    double device = 0; // the avatar's width in device pixels
};

BotAvatarFrameNumbers botAvatarFrameNumbers(double box, const BotAvatarPose& pose, const BotAvatarDrawConfig& cfg);

// The avatar's frame (origin at the grid centre, y downwards) into the caller's coordinates. A
// vertical squash keeps the grid's bottom in place.
QTransform botAvatarPlacement(double box, const BotAvatarPose& pose);

// Slice k (0 back … 16 front) of a layer this deep: the outline's own 0…100 grid into the avatar's
// frame, narrowed by the pillow profile and pushed along the turned depth axis.
QTransform botAvatarSliceTransform(const BotAvatarFrameNumbers& numbers, double halfDepth, int k);

// Walked slices i = first…last (back to front as the viewer sees them) that are filled as one path
// because they share a fill.
struct BotAvatarSliceRun {
    int first = 0;
    int last = 0;
    int key = 0; // the shading key the slices share
};

// The fills one vector layer makes: every slice alone, or runs of equal fills merged.
std::vector<BotAvatarSliceRun> botAvatarSliceRuns(BotAvatarShading shading, bool merged);

// Draws the frame. The painter's transform on entry places the box's square (its origin at the top
// left of the 1.5 × box surface) and is left set to the avatar's base transform; everything else
// about the painter is restored.
void drawBotAvatarFrame(QPainter& painter, double box, const BotAvatarPose& pose, const BotAvatarDrawConfig& cfg,
                        BotAvatarRenderState& state);

} // namespace kivo

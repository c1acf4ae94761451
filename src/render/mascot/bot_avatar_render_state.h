#pragma once

// What one avatar keeps between its frames: the plastic shading state of its body and of its parts,
// apart, since each lights and shades its own outline; the surface the smooth shading paints a layer
// on before it lands, and the sheen's falloffs over the device pixels it covers. Lives as long as the
// avatar's model.

#include "render/mascot/area_coverage.h"
#include "render/mascot/plastic_state.h"
#include "render/mascot/smooth_sheen.h"

#include <QImage>

namespace kivo {

struct BotAvatarRenderState {
    PlasticState body;
    PlasticState parts;
    QImage layer; // device pixels, at least as large as the last smooth layer; reused between frames
    SmoothSheenField sheen;
    AreaCoverage volumeGrid; // scratch for filling the smooth volume's slices
};

} // namespace kivo

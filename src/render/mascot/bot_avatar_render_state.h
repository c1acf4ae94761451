#pragma once

// What one avatar keeps between its frames: the plastic shading state of its body and of its parts,
// apart, since each lights and shades its own outline. Lives as long as the avatar's model.

#include "render/mascot/plastic_state.h"

namespace kivo {

struct BotAvatarRenderState {
    PlasticState body;
    PlasticState parts;
};

} // namespace kivo

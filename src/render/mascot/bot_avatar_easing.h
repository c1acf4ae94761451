#pragma once

// The curves the pose simulation shapes its motion with, each over 0…1.

#include "render/mascot/bot_avatar_types.h"

namespace kivo::BotAvatarEasing {

// Slow in, slow out: 4x³ up to the middle, then the mirror image.
double cubic(double x);

// The landing squash over its length: sharp falls from 1, pulse peaks at 1 at x = 2/7, soft swells
// to 1 in the middle, bouncy overshoots and rings out.
double squash(BotAvatarSquashEase ease, double x);

// The halo of a spin: 0 until 0.1, up to 1 at 0.26, held until 0.66, gone at 0.9.
double halo(double x);

} // namespace kivo::BotAvatarEasing

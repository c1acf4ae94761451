#pragma once

// Values the mascot's tests share.

#include "render/mascot/bot_avatar_matcap.h"

#include <limits>

namespace kivo::testing {

// One frame of the simulation, which runs at sixty a second.
inline constexpr double frame = 1.0 / 60;

// The plastic material at the mascot's default settings.
inline constexpr BotAvatarMaterial standard{0.35, 1.3, 1.55, 0.5};

// Inputs a drawing must survive.
inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace kivo::testing

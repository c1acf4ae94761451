#pragma once

// Everything one avatar view hands its model: its settings exactly as the caller gave them (the
// model sanitises them) and the two values read from the environment. Compared as a whole, so that
// the model applies only what changed.

#include "core/base/json_codec.h"
#include "render/mascot/bot_avatar_types.h"
#include "render/mascot/bot_color.h"

#include <optional>

namespace kivo {

// Carried for callers that ask for a scheme; no drawing step depends on it.
enum class BotAvatarColorScheme { light, dark };

struct BotAvatarProps {
    BotAvatarType type = BotAvatarType::clover;
    std::optional<BotAvatarFace> face; // none: the shape's own
    BotAvatarState state = BotAvatarState::default_;
    double size = 64;              // points
    std::optional<BotColor> color; // none: the shape's own
    std::optional<BotColor> ink;   // none: light or dark after the body colour
    double brightness = 1;
    double saturation = 1.5;
    double speed = 1;
    bool paused = false;
    std::optional<double> seed; // none: a random sequence
    BotAvatarShading shading = BotAvatarShading::plastic;
    double shadow = 0.35;
    double highlight = 1.3;
    double depth = 0.65;
    double light = 265;
    double rim = 0.5;
    double spread = 1.55;
    bool interactive = true;
    BotAvatarColorScheme theme = BotAvatarColorScheme::light;
    BotAvatarWhirl whirl = BotAvatarWhirl::off;
    BotAvatarJumpConfig jump = BotAvatarJumpConfig::defaults;
    double scale = 1; // device pixels per point, at most 2
    bool reduceMotion = false;

    bool operator==(const BotAvatarProps&) const = default;
};

// What assistive technology reads: "Pill bot, sleeping".
QString botAvatarLabel(BotAvatarType type, BotAvatarState state);

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::BotAvatarColorScheme> {
    static constexpr std::array values{std::pair{kivo::BotAvatarColorScheme::light, "light"},
                                       std::pair{kivo::BotAvatarColorScheme::dark, "dark"}};
};

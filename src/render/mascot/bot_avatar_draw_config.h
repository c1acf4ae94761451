#pragma once

// How one avatar is drawn, apart from its pose: its outlines, face, colours, shading and material,
// display scale and halo. A plain value the avatar's model rebuilds whenever its settings change;
// the frame drawing only reads it.

#include "render/mascot/bot_avatar_types.h"
#include "render/mascot/bot_color.h"

#include <QPainterPath>
#include <QString>

#include <optional>

namespace kivo {

// How the extruded sides are filled: `vector` fills every slice on its own; the other two fill runs
// of slices that share a fill as one path.
enum class BotAvatarSides { auto_, vector, merged };

constexpr bool merged(BotAvatarSides sides) {
    return sides != BotAvatarSides::vector;
}

struct BotAvatarDrawConfig {
    // The type's outlines and preset; face, colour and ink replace the preset's when given, and the
    // ink otherwise follows the chosen colour's brightness.
    explicit BotAvatarDrawConfig(BotAvatarType type, std::optional<BotAvatarFace> face = std::nullopt,
                                 std::optional<BotColor> color = std::nullopt,
                                 std::optional<BotColor> ink = std::nullopt);

    QPainterPath path; // the outline on the 100-unit grid
    BotAvatarFace face = BotAvatarFace::eyes;
    double faceX = 50; // face centre on the grid
    double faceY = 50;
    double faceScale = 1;
    BotColor color;
    BotColor ink;
    BotAvatarShading shading = BotAvatarShading::plastic;
    double shadow = 0.35;
    double highlight = 1.3;
    double depth = 0.65;  // half the extrusion is depth × 15 grid units
    double light = 265;   // degrees clockwise from straight up
    double rim = 0.5;     // also narrows the front and back faces to 1 − 0.1 × rim
    double spread = 1.55; // size of the overlays; plastic material
    QString typeKey;      // the type's raw value: the key of its baked forms
    bool still = false;
    std::optional<QPainterPath> parts; // the droid's and the mech's antennae
    double partsDepth = 0.4;           // the parts' depth relative to the body's
    double scale = 2.0;                // device pixels per point of the surface drawn on
    BotAvatarWhirl whirl = BotAvatarWhirl::off;
    BotAvatarSides sides = BotAvatarSides::auto_;
};

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::BotAvatarSides> {
    static constexpr std::array values{std::pair{kivo::BotAvatarSides::auto_, "auto"},
                                       std::pair{kivo::BotAvatarSides::vector, "vector"},
                                       std::pair{kivo::BotAvatarSides::merged, "merged"}};
};

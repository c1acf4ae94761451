/*
 * Fills a configuration from the type's outlines and preset row; fields not assigned here keep
 * their in-class defaults.
 */
#include "render/mascot/bot_avatar_draw_config.h"

#include "render/mascot/bot_avatar_shapes.h"

namespace kivo {

BotAvatarDrawConfig::BotAvatarDrawConfig(BotAvatarType type, std::optional<BotAvatarFace> face,
                                         std::optional<BotColor> color, std::optional<BotColor> ink)
    : path(shape(type)), parts(kivo::parts(type)) {
    const BotAvatarPreset& row = preset(type);
    this->face = face.value_or(row.face);
    faceX = row.faceX;
    faceY = row.faceY;
    faceScale = row.faceScale;
    this->color = color.value_or(row.color);
    // Must come after the colour is settled, since the fallback derives the ink from the member,
    // not the argument.
    this->ink = ink ? *ink : this->color.autoInk();
    typeKey = json::rawValue(type);
}

} // namespace kivo

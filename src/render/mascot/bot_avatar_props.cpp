/*
 * Joins the shape's label and the mood's with fixed English words.
 */
#include "render/mascot/bot_avatar_props.h"

namespace kivo {

QString botAvatarLabel(BotAvatarType type, BotAvatarState state) {
    return preset(type).label + QStringLiteral(" bot, ") + label(state);
}

} // namespace kivo

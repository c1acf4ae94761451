/*
 * Builds the jump config from the fields a view has set, reading the ease from its text.
 */
#include "ui/support/bot_avatar_settings.h"

namespace kivo {

BotAvatarJumpConfig BotAvatarJumpSetting::value() const {
    // Values go in by position, so their order must follow BotAvatarJumpConfig's.
    BotAvatarJumpConfig jump{
        height,          time, stretch, squash, squashTime, BotAvatarJumpConfig::defaults.squashEase,
        clickSquashTime, spin, lean,    every,  land};
    if (const auto ease = json::fromRawValue<BotAvatarSquashEase>(squashEase)) jump.squashEase = *ease;
    return jump;
}

} // namespace kivo

#include "moc_bot_avatar_settings.cpp"

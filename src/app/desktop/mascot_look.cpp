#include "app/desktop/mascot_look.h"

#include "app/desktop/companion_buddies.h"

#include <algorithm>

namespace kivo::MascotLook {

bool isClassic(const QString& storedType) {
    return storedType == QStringLiteral("classic_kivo") || storedType == QStringLiteral("alien");
}

BotAvatarType activeType(const QString& storedType, std::optional<BotAvatarType> customType) {
    if (customType)
        return *customType;
    return json::fromRawValue<BotAvatarType>(storedType).value_or(BotAvatarType::pill);
}

bool shows2D(const MascotPreferences& preferences, bool force2D) {
    return isClassic(preferences.companionType) || force2D || !preferences.use3D;
}

BotColor color(const MascotPreferences& preferences) {
    if (!preferences.customColor.isEmpty()) {
        if (const auto custom = BotColor::fromText(preferences.customColor))
            return *custom;
    }
    const auto& buddies = allCompanionBuddies();
    const auto found = std::find_if(buddies.begin(), buddies.end(),
                                    [&](const auto& buddy) { return buddy.id == preferences.companionType; });
    if (found != buddies.end()) {
        if (const auto own = BotColor::fromText(found->defaultColor))
            return *own;
    }
    return *BotColor::fromText(QStringLiteral("#6366f1"));
}

BotAvatarShading shading(const QString& stored) {
    return json::fromRawValue<BotAvatarShading>(stored).value_or(BotAvatarShading::smooth);
}

BotAvatarState state(MascotMood mood) {
    switch (mood) {
    case MascotMood::happy:
        return BotAvatarState::working;
    case MascotMood::sleepy:
        return BotAvatarState::sleeping;
    case MascotMood::welcoming:
    case MascotMood::curious:
        break;
    }
    return BotAvatarState::default_;
}

} // namespace kivo::MascotLook

/*
 * Turns the stored mascot preferences into what is drawn: shape, 2D or 3D look, colour, shading,
 * state and companion. The functions keep no state of their own, and stored text that matches
 * nothing falls back to a fixed choice instead of failing.
 */
#include "app/desktop/mascot_look.h"

#include "app/desktop/companion_buddies.h"

#include <algorithm>

namespace kivo::MascotLook {

bool isClassic(const QString& storedType) {
    return storedType == QStringLiteral("classic_kivo") || storedType == QStringLiteral("alien");
}

// A custom shape wins over the stored companion; text that is no shape's raw value gives the pill.
BotAvatarType activeType(const QString& storedType, std::optional<BotAvatarType> customType) {
    if (customType) return *customType;
    return json::fromRawValue<BotAvatarType>(storedType).value_or(BotAvatarType::pill);
}

// A classic companion is drawn in 2D even when use3D is on.
bool shows2D(const MascotPreferences& preferences, bool force2D) {
    return isClassic(preferences.companionType) || force2D || !preferences.use3D;
}

// Tries the custom colour, then the companion's own, then a fixed one. Custom text that does not
// parse counts as not set.
BotColor color(const MascotPreferences& preferences) {
    if (!preferences.customColor.isEmpty()) {
        if (const auto custom = BotColor::fromText(preferences.customColor)) return *custom;
    }
    const auto& buddies = allCompanionBuddies();
    const auto found = std::find_if(buddies.begin(), buddies.end(),
                                    [&](const auto& buddy) { return buddy.id == preferences.companionType; });
    if (found != buddies.end()) {
        if (const auto own = BotColor::fromText(found->defaultColor)) return *own;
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

// The result refers into the shared list, not to a copy; an unknown id gives the list's first
// entry.
const CompanionBuddyInfo& activeBuddy(const QString& storedType) {
    const QString id = storedType == QStringLiteral("alien") ? QStringLiteral("classic_kivo") : storedType;
    const auto& buddies = allCompanionBuddies();
    const auto found = std::find_if(buddies.begin(), buddies.end(), [&](const auto& buddy) { return buddy.id == id; });
    return found != buddies.end() ? *found : buddies.front();
}

QString colorWellText(const QColor& picked) {
    const BotColor color(picked);
    // Truncated, not rounded: a channel of 99.9 is 99. A wide-gamut colour stays two digits a channel.
    const auto channel = [](double value) {
        // Two digits padded with zero: 5.7 gives 05, and 300 is held at 255 and gives FF, where
        // unclamped it would take three digits.
        return QStringLiteral("%1").arg(std::clamp(int(value), 0, 255), 2, 16, QLatin1Char('0'));
    };
    return (QLatin1Char('#') + channel(color.r) + channel(color.g) + channel(color.b)).toUpper();
}

} // namespace kivo::MascotLook

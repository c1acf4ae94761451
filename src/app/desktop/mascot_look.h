#pragma once

// How every mascot on screen is drawn from the four mascot preferences: the classic companion as a
// 2D picture, any other as the live avatar in its shape, colour and shading. Pure rules, so that every
// view that shows a mascot reads the same answer from the same stored values.

#include "app/desktop/companion_buddies.h"
#include "render/mascot/bot_avatar_types.h"
#include "render/mascot/bot_color.h"

#include <QString>

#include <optional>

namespace kivo {

// The mascot's mood as views ask for it; never stored.
enum class MascotMood { welcoming, happy, curious, sleepy };

// The mascot preferences as stored, absent keys already read as their defaults.
struct MascotPreferences {
    QString companionType = QStringLiteral("classic_kivo");
    QString shading = QStringLiteral("smooth");
    QString customColor;
    bool use3D = true;
};

namespace MascotLook {

// "alien" is an older name of the classic companion.
bool isClassic(const QString& storedType);
// The caller's own shape, else the stored companion read as a shape, else the capsule.
BotAvatarType activeType(const QString& storedType, std::optional<BotAvatarType> customType);
// A caller's own shape takes no part: the classic companion and the 3D look switched off both mean
// the picture.
bool shows2D(const MascotPreferences& preferences, bool force2D);
// The user's colour when it parses, else the stored companion's own, else the capsule's indigo.
BotColor color(const MascotPreferences& preferences);
BotAvatarShading shading(const QString& stored);
BotAvatarState state(MascotMood mood);
// The companion a stored id shows: "alien" is the classic one, and an id no companion has shows the
// first of the table.
const CompanionBuddyInfo& activeBuddy(const QString& storedType);
// A colour picked in the colour well as the custom colour's text, "#RRGGBB"; the opacity is dropped.
QString colorWellText(const QColor& picked);

} // namespace MascotLook
} // namespace kivo

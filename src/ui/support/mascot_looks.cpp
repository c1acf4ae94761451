/*
 * Carries QML's plain values to MascotLook and its answers back as strings, flags or colour
 * values. The rules themselves are MascotLook's; the object keeps no fields of its own.
 */
#include "ui/support/mascot_looks.h"

#include "app/desktop/mascot_look.h"
#include "ui/support/bot_colors.h"

namespace kivo {
namespace {

// Wraps loose arguments in the preferences MascotLook reads. Callers pass only what their question
// concerns: shows2D leaves the custom colour empty, color leaves use3D true.
MascotPreferences stored(const QString& type, const QString& customColor = {}, bool use3D = true) {
    MascotPreferences preferences;
    preferences.companionType = type;
    preferences.customColor = customColor;
    preferences.use3D = use3D;
    return preferences;
}

} // namespace

bool MascotLooks::isClassic(const QString& storedType) const {
    return MascotLook::isClassic(storedType);
}

bool MascotLooks::shows2D(const QString& storedType, bool use3D, bool force2D) const {
    return MascotLook::shows2D(stored(storedType, {}, use3D), force2D);
}

QString MascotLooks::activeType(const QString& storedType, const QVariant& customType) const {
    std::optional<BotAvatarType> custom;
    // Only a variant holding exactly a QString is parsed; undefined, or a value of another type,
    // leaves `custom` empty.
    if (customType.metaType() == QMetaType::fromType<QString>())
        custom = json::fromRawValue<BotAvatarType>(customType.toString());
    return json::rawValue(MascotLook::activeType(storedType, custom));
}

BotColorValue MascotLooks::color(const QString& storedType, const QString& customColor) const {
    return BotColorValue(MascotLook::color(stored(storedType, customColor)));
}

QString MascotLooks::shading(const QString& stored) const {
    return json::rawValue(MascotLook::shading(stored));
}

QString MascotLooks::state(int mood) const {
    // QML can pass any int, so the range is checked before the cast: a number below welcoming or
    // above sleepy counts as welcoming.
    const auto known = mood >= int(MascotMood::welcoming) && mood <= int(MascotMood::sleepy);
    return json::rawValue(MascotLook::state(known ? MascotMood(mood) : MascotMood::welcoming));
}

QString MascotLooks::activeBuddyId(const QString& storedType) const {
    return MascotLook::activeBuddy(storedType).id;
}

QString MascotLooks::colorWellText(const QColor& picked) const {
    return MascotLook::colorWellText(picked);
}

} // namespace kivo

#include "moc_mascot_looks.cpp"

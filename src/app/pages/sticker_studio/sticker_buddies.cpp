/*
 * Turns the buddies tab's commands and choices into new designs for the studio. StickerCommands
 * builds a sticker or a changed design, and the studio takes it through add, publish or assign.
 * The chosen shape and mood are read back from the studio's design each time, since this object
 * keeps no copy. Once the design has changed, follow compares the old one with the new and emits
 * the signals the views bind to.
 */
#include "app/pages/sticker_studio/sticker_buddies.h"

#include "app/pages/sticker_studio/sticker_studio.h"
#include "core/stickers/sticker_commands.h"

namespace kivo {

StickerBuddies::StickerBuddies(StickerStudio& studio) : QObject(&studio), studio_(studio) {}

void StickerBuddies::add3DBotBuddy(const QString& type) {
    studio_.add(StickerCommands::avatarBuddy(type));
}

void StickerBuddies::addKivoMascotBuddy(const QString& id) {
    studio_.add(StickerCommands::mascotBuddy(id));
}

void StickerBuddies::addCompanionBuddy(const QString& id, const QString& emoji) {
    studio_.add(StickerCommands::companionBuddy(studio_.random(), id, emoji));
}

void StickerBuddies::snapSelectedBuddyToTab() {
    studio_.publish(StickerCommands::snappedToPerch(studio_.design()));
}

QString StickerBuddies::selectedBotType() const {
    return studio_.design().selectedBotType;
}

void StickerBuddies::setSelectedBotType(const QString& type) {
    if (json::fromRawValue<BotAvatarType>(type)) {
        studio_.assign(&StickerDesign::selectedBotType, type);
    }
}

QString StickerBuddies::selectedBotState() const {
    return studio_.design().selectedBotState;
}

void StickerBuddies::setSelectedBotState(const QString& state) {
    if (json::fromRawValue<BotAvatarState>(state)) {
        studio_.assign(&StickerDesign::selectedBotState, state);
    }
}

BotAvatarType StickerBuddies::botType() const {
    // The design holds the shape as plain text, so the conversion can come back empty; alien then
    // serves, and the caller still gets a valid shape.
    return json::fromRawValue<BotAvatarType>(studio_.design().selectedBotType).value_or(BotAvatarType::alien);
}

BotAvatarState StickerBuddies::botState() const {
    return json::fromRawValue<BotAvatarState>(studio_.design().selectedBotState).value_or(BotAvatarState::default_);
}

namespace {

// The raw values of every case of `Enum`, in their order.
template <class Enum>
QStringList rawValuesOf() {
    QStringList list;
    for (const auto& [value, name] : json::EnumRawValues<Enum>::values) {
        list.append(QString::fromUtf8(name));
    }
    return list;
}

} // namespace

QStringList StickerBuddies::botAvatarTypes() {
    // Built on the first call; later calls return the same list.
    static const QStringList names = rawValuesOf<BotAvatarType>();
    return names;
}

QStringList StickerBuddies::botAvatarStates() {
    static const QStringList names = rawValuesOf<BotAvatarState>();
    return names;
}

// The studio must already hold the new design here, because only the old one is passed in; called
// earlier, both sides would be equal and nothing would be announced.
void StickerBuddies::follow(const StickerDesign& before) {
    const StickerDesign& now = studio_.design();
    announceChange(before, now, &StickerDesign::selectedBotType, this, &StickerBuddies::selectedBotTypeChanged);
    announceChange(before, now, &StickerDesign::selectedBotState, this, &StickerBuddies::selectedBotStateChanged);
}

} // namespace kivo

#include "moc_sticker_buddies.cpp"

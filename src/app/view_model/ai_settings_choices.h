#pragma once

#include "core/ai/ai_configuration.h"
#include "core/ai/ai_state.h"
#include "core/base/instant.h"
#include "core/models/project.h"

#include <QByteArrayList>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>

#include <optional>
#include <vector>

// What the online-AI settings show and what each of their controls asks to store. A control changes
// one field of a copy of the stored configuration and hands the whole copy back; the engine decides
// whether it may be stored and gives the configuration its new revision.
namespace kivo::AISettingsChoices {

// The switch named "enabled", "automatic", "freeTierConfirmed" or "dataUseAcknowledged"; none for any
// other name.
std::optional<bool AIConfiguration::*> switchField(const QString& name);

// `configuration` with the switch at `field` set to `on`, everything else (the revision too) as it was.
AIConfiguration withSwitch(AIConfiguration configuration, bool AIConfiguration::*field, bool on);

// `configuration` with the daily limit `limit`, unchecked: the engine refuses one outside 1…50.
AIConfiguration withDailyLimit(AIConfiguration configuration, std::int64_t limit);

// A granted folder's row: the key under which the settings list it (none when its path names no
// folder) and whether they list it.
struct FolderRow {
    std::optional<QString> key;
    bool allowed = false;

    bool operator==(const FolderRow&) const = default;
};
FolderRow folderRow(const FolderGrant& grant, const AIConfiguration& configuration);

// The same as a row of the view model's list of folder switches: the grant's id (the row's key), its
// path as shown and whether the folder is allowed.
extern const QByteArrayList folderRoles;
QVariantMap folderRowData(const FolderGrant& grant, const AIConfiguration& configuration);

// `configuration` with every entry equal to `key` removed from the allowed folders, the others kept in
// their order, and `key` appended at the end when `on`: a folder is never listed twice.
AIConfiguration withFolder(AIConfiguration configuration, const QString& key, bool on);

// `configuration` without the allowed folders that are not the key of one of `grants`. A folder whose
// grant was removed or replaced stays listed otherwise, and the engine refuses every configuration
// that lists it: online AI could then never be switched off. Every configuration the views send
// passes through here first.
AIConfiguration withoutStaleFolders(AIConfiguration configuration, const std::vector<FolderGrant>& grants);

// The requests counted today (AIState::used), within what a view shows as a whole number.
int usedToday(const AIState& state, Instant now, const QTimeZone& zone = QTimeZone::systemTimeZone());

// "Tạm dừng đến " and the date, while a pause lasts beyond `now`; none otherwise.
std::optional<QString> pauseText(const AIState& state, Instant now,
                                 const QTimeZone& zone = QTimeZone::systemTimeZone());

// Why online AI is off when the provider's refusal switched it off (ModelFailure::switchesOff): the
// status of the request that was refused so (AIState::switchedOffBy), while that record is kept and
// the settings have not been saved since. None otherwise, whatever else keeps it off.
std::optional<QString> switchedOffText(const AIState& state);

// The typed key without the white space and line breaks around it, as it is handed to the engine.
QString trimmedKey(const QString& typed);

} // namespace kivo::AISettingsChoices

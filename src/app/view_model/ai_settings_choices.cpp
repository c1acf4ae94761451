/*
 * Builds edited copies of the online-AI configuration and turns the AI state into rows and texts
 * for the settings page. The editing functions take the configuration by value, so the caller's
 * own stays as it was and edits can be chained. Listing a folder, showing its switch and pruning
 * stale entries must agree on one key, the AIEligibility::folderKey of a grant's displayPath. The
 * current time comes in as `now`, so nothing here reads the clock.
 */
#include "app/view_model/ai_settings_choices.h"

#include "core/ai/ai_eligibility.h"
#include "core/ai/ai_notes.h"
#include "core/ai/model_outcome.h"
#include "core/text/date_text.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace kivo::AISettingsChoices {

// Answers a pointer to the member, so one withSwitch serves every switch. Names match exactly,
// case included: "Enabled" gives none.
std::optional<bool AIConfiguration::*> switchField(const QString& name) {
    if (name == QLatin1String("enabled")) return &AIConfiguration::enabled;
    if (name == QLatin1String("automatic")) return &AIConfiguration::automatic;
    if (name == QLatin1String("freeTierConfirmed")) return &AIConfiguration::freeTierConfirmed;
    if (name == QLatin1String("dataUseAcknowledged")) return &AIConfiguration::dataUseAcknowledged;
    return std::nullopt;
}

// `field` must point to a member: a none from switchField has to be handled before calling this.
AIConfiguration withSwitch(AIConfiguration configuration, bool AIConfiguration::*field, bool on) {
    configuration.*field = on;
    return configuration;
}

AIConfiguration withDailyLimit(AIConfiguration configuration, std::int64_t limit) {
    configuration.dailyLimit = limit;
    return configuration;
}

FolderRow folderRow(const FolderGrant& grant, const AIConfiguration& configuration) {
    const std::optional<QString> key = AIEligibility::folderKey(grant.displayPath);
    // `key &&` guards the dereference; a grant without a key reads as not allowed.
    return FolderRow{key, key && configuration.allowedFolders.contains(*key)};
}

// These names must stay equal to the keys folderRowData fills in.
const QByteArrayList folderRoles{"id", "displayPath", "allowed"};

QVariantMap folderRowData(const FolderGrant& grant, const AIConfiguration& configuration) {
    return {{QStringLiteral("id"), uuidText(grant.id)},
            {QStringLiteral("displayPath"), grant.displayPath},
            {QStringLiteral("allowed"), folderRow(grant, configuration).allowed}};
}

AIConfiguration withFolder(AIConfiguration configuration, const QString& key, bool on) {
    // Removing first also moves a folder that was already listed: [A, B] with A switched on
    // becomes [B, A].
    configuration.allowedFolders.removeAll(key);
    if (on) {
        configuration.allowedFolders.append(key);
    }
    return configuration;
}

AIConfiguration withoutStaleFolders(AIConfiguration configuration, const std::vector<FolderGrant>& grants) {
    QSet<QString> current;
    for (const FolderGrant& grant : grants) {
        if (const std::optional<QString> key = AIEligibility::folderKey(grant.displayPath)) {
            current.insert(*key);
        }
    }
    // With no grants `current` is empty, so every allowed folder is dropped.
    configuration.allowedFolders.removeIf([&](const QString& folder) { return !current.contains(folder); });
    return configuration;
}

int usedToday(const AIState& state, Instant now, const QTimeZone& zone) {
    // Clamped while still 64 bits wide, so narrowing to int cannot change the value.
    return int(std::clamp<std::int64_t>(state.used(now, zone), 0, std::numeric_limits<int>::max()));
}

std::optional<QString> pauseText(const AIState& state, Instant now, const QTimeZone& zone) {
    // A pause that ends exactly at `now` counts as over.
    if (!state.pausedUntil || !(*state.pausedUntil > now)) {
        return std::nullopt;
    }
    return QStringLiteral("Tạm dừng đến ") + DateText::medium(*state.pausedUntil, zone);
}

std::optional<QString> switchedOffText(const AIState& state) {
    if (state.configuration.enabled || !state.switchedOffBy) {
        return std::nullopt;
    }
    // The record may be gone from the list, or hold no note; either way there is no status to
    // tell.
    const auto record = std::find_if(state.records.begin(), state.records.end(),
                                     [&](const AIRecord& held) { return held.id == *state.switchedOffBy; });
    if (record == state.records.end() || !record->note) {
        return std::nullopt;
    }
    const std::optional<int> status = AINotes::rejectedStatus(*record->note);
    // The status is read back from the note's text, and only one that switches online AI off is
    // reported.
    if (!status || !ModelFailure::rejected(*status).switchesOff()) {
        return std::nullopt;
    }
    if (*status == 401 || *status == 403) {
        return QStringLiteral("AI trực tuyến đã tắt vì Gemini từ chối khóa API (HTTP %1). Hãy kiểm tra hoặc thay "
                              "khóa rồi bật lại AI trực tuyến.")
            .arg(*status);
    }
    return QStringLiteral("AI trực tuyến đã tắt vì Gemini không nhận yêu cầu với khóa này (HTTP %1). Hãy kiểm tra "
                          "khóa và quyền dùng mô hình rồi bật lại AI trực tuyến.")
        .arg(*status);
}

QString trimmedKey(const QString& typed) {
    // Every Unicode space and line break, U+0085 and the no-break space included.
    return typed.trimmed();
}

} // namespace kivo::AISettingsChoices

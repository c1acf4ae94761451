/*
 * Turns stored settings into field values and field values back into settings. finishOnboarding
 * builds on apply, so a detail refused there is refused in the first-run sheet too, and the caller
 * gets the text instead of settings.
 */
#include "app/view_model/personal_choices.h"

#include "core/base/json_codec.h"
#include "core/operations/structured_filename.h"

namespace kivo::PersonalChoices {

namespace {

const QString invalidDetail = QStringLiteral("Chi tiết tên không hợp lệ. Dùng chữ, số và dấu gạch ngang.");

// A detail is usable exactly when it can stand in a structured name beside a job and a purpose.
bool usableDetail(const QString& detail) {
    // StructuredFilename::make serves as the check: its result is dropped, and a std::exception
    // means the detail is refused. The job, purpose and extension are fixed, so only the detail
    // varies between calls.
    try {
        StructuredFilename::make(QStringLiteral("A"), QStringLiteral("B"), detail, QStringLiteral("png"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

QString Choices::presetText() const {
    return preset ? json::rawValue(*preset) : QString();
}

Choices load(const Settings& settings) {
    Choices choices;
    choices.displayName = settings.displayName.value_or(QString());
    choices.preset = settings.usagePreset;
    // A stored detail wins over the preset's, even when the two differ.
    if (settings.namingDetail) {
        choices.detail = *settings.namingDetail;
    } else if (settings.usagePreset) {
        choices.detail = UsagePresets::info(*settings.usagePreset).detail;
    }
    return choices;
}

Outcome apply(Settings settings, const QString& displayName, std::optional<UsagePreset> preset, const QString& detail) {
    // QString::trimmed drops the Unicode spaces and line breaks at both ends.
    const QString trimmed = detail.trimmed();
    // An empty detail skips the check, since it is stored as none.
    if (!trimmed.isEmpty() && !usableDetail(trimmed)) {
        return invalidDetail;
    }
    settings.displayName = Settings::normalizeName(displayName);
    settings.usagePreset = preset;
    settings.namingDetail = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    return settings;
}

Outcome finishOnboarding(const Settings& settings, const QString& displayName, std::optional<UsagePreset> preset,
                         const QString& detail, bool applyChoices) {
    Outcome outcome = settings;
    if (applyChoices) {
        outcome = apply(settings, displayName, preset, detail);
    } else {
        // The variant still holds the Settings it was initialised with, so this get cannot throw.
        std::get<Settings>(outcome).displayName = Settings::normalizeName(displayName);
    }
    // After a refusal the outcome holds the text, get_if gives null and onboarding is not marked
    // as completed.
    if (auto* finished = std::get_if<Settings>(&outcome)) {
        finished->onboardingCompleted = true;
    }
    return outcome;
}

} // namespace kivo::PersonalChoices

#include "moc_personal_choices.cpp"

#pragma once

#include "core/models/settings.h"

#include <QObject>
#include <QString>

#include <optional>
#include <variant>

// The user's personal choices — the name Kivo calls them by, the usage preset and the default detail
// of structured file names — as the first-run sheet and the personal settings load and store them.
// Both go through these rules, so the two places can never disagree on what is kept.
namespace kivo::PersonalChoices {

// What the fields show when they are first filled from the settings.
struct Choices {
    Q_GADGET
    Q_PROPERTY(QString displayName MEMBER displayName)
    // The preset's raw value, empty for none.
    Q_PROPERTY(QString preset READ presetText)
    Q_PROPERTY(QString detail MEMBER detail)

public:
    QString displayName; // empty when none is stored
    std::optional<UsagePreset> preset;
    // The stored detail; without one the preset's own, else empty.
    QString detail;

    QString presetText() const;

    bool operator==(const Choices&) const = default;
};

Choices load(const Settings& settings);

// The settings to store, or the text that says why the choices cannot be stored.
using Outcome = std::variant<Settings, QString>;

// `settings` with the normalised name, the preset and the trimmed detail (none when empty). A detail
// that cannot end a structured file name is refused with one text, whatever rule it breaks.
Outcome apply(Settings settings, const QString& displayName, std::optional<UsagePreset> preset, const QString& detail);

// The first-run sheet's way out. Without `applyChoices` ("later") only the name changes, so a preset
// or detail picked on the way and left behind is not stored; either way the sheet counts as done.
Outcome finishOnboarding(const Settings& settings, const QString& displayName, std::optional<UsagePreset> preset,
                         const QString& detail, bool applyChoices);

} // namespace kivo::PersonalChoices

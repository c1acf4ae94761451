#pragma once

#include "core/base/json_codec.h"
#include "core/models/file_record.h"
#include "core/models/zip_cleanup_rule.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace kivo {

struct Thresholds {
    std::int64_t ready = 90;
    std::int64_t probably = 70;

    bool valid() const { return ready <= 100 && probably > 0 && probably < ready; }
    // Invalid thresholds make every score noIdea.
    ConfidenceState state(std::int64_t score) const;

    bool operator==(const Thresholds&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("ready", &Thresholds::ready), field("probably", &Thresholds::probably)};
    }
};

enum class UsagePreset { study, design, personal };

// The fixed values each preset carries (shown on the first-run sheet and the settings page).
struct UsagePresetInfo {
    QString id;
    QString title;
    QString symbol;
    QStringList folders;
    QString example;
    QString detail;
};

namespace UsagePresets {
inline constexpr std::array allCases{UsagePreset::study, UsagePreset::design, UsagePreset::personal};
const UsagePresetInfo& info(UsagePreset preset);
} // namespace UsagePresets

struct Settings {
    Thresholds thresholds;
    bool dryRun = true;
    bool debug = false;
    std::optional<ZipCleanupRule> zipCleanupRule;
    std::optional<QString> displayName;
    std::optional<UsagePreset> usagePreset;
    std::optional<QString> namingDetail;
    std::optional<bool> onboardingCompleted;
    // Absent means true; a new value carries true explicitly.
    std::optional<bool> groupBySubjob = true;

    bool autoGroupBySubjob() const { return groupBySubjob.value_or(true); }
    // The user's own detail word (even when empty), else the preset's, else "Tep".
    QString suggestedNamingDetail() const;

    // Collapses white space to single spaces and keeps the first 40 user-perceived characters; none
    // when nothing but white space is left.
    static std::optional<QString> normalizeName(const QString& text);

    bool operator==(const Settings&) const = default;

    static auto jsonFields() {
        using S = Settings;
        using json::field;
        return std::tuple{field("thresholds", &S::thresholds),
                          field("dryRun", &S::dryRun),
                          field("debug", &S::debug),
                          field("zipCleanupRule", &S::zipCleanupRule),
                          field("displayName", &S::displayName),
                          field("usagePreset", &S::usagePreset),
                          field("namingDetail", &S::namingDetail),
                          field("onboardingCompleted", &S::onboardingCompleted),
                          field("groupBySubjob", &S::groupBySubjob)};
    }
};

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::UsagePreset> {
    static constexpr std::array values{std::pair{kivo::UsagePreset::study, "study"},
                                       std::pair{kivo::UsagePreset::design, "design"},
                                       std::pair{kivo::UsagePreset::personal, "personal"}};
};

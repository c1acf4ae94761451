/*
 * Works out which watched folder the zip cleanup uses, what its picker and event list show, and
 * the settings that result from switching it on or off. Both choice and pickerEntries filter
 * through folders, so a grant with another role is never offered. withRule does not check its
 * choice against the grants, so the caller must pass one that is still valid. No state is kept
 * here.
 */
#include "app/view_model/zip_cleanup_choice.h"

#include "app/view_model/view_rows.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace kivo::ZipCleanupChoice {

std::vector<FolderGrant> folders(const std::vector<FolderGrant>& grants) {
    std::vector<FolderGrant> watched;
    std::ranges::copy_if(grants, std::back_inserter(watched),
                         [](const FolderGrant& grant) { return grant.role == FolderGrant::Role::watch; });
    return watched;
}

// The stored rule outranks the selected folder, which outranks a watched folder named Downloads.
// The order is strict: a rule whose folder is no longer watched gives no choice, even if a
// selection or Downloads would do.
std::optional<Uuid> choice(const std::vector<FolderGrant>& grants, const std::optional<ZipCleanupRule>& rule,
                           const std::optional<Uuid>& selectedFolder) {
    const std::vector<FolderGrant> watched = folders(grants);
    std::optional<Uuid> candidate;
    if (rule) {
        candidate = rule->folderGrantID;
    } else if (selectedFolder) {
        candidate = selectedFolder;
    } else {
        // The first match in grant order wins, and the comparison is case-sensitive.
        const auto downloads = std::ranges::find_if(watched, [](const FolderGrant& grant) {
            return ViewRows::folderName(grant.displayPath) == QLatin1String("Downloads");
        });
        if (downloads != watched.end()) {
            candidate = downloads->id;
        }
    }
    if (candidate && std::ranges::any_of(watched, [&](const FolderGrant& grant) { return grant.id == *candidate; })) {
        return candidate;
    }
    return std::nullopt;
}

// Switching off ignores the choice. Switching on replaces any earlier rule with one under newId
// and now, and without a choice returns nullopt, so the caller has no settings to store.
std::optional<Settings> withRule(Settings settings, bool on, const std::optional<Uuid>& choice, const Uuid& newId,
                                 Instant now) {
    if (!on) {
        settings.zipCleanupRule.reset();
        return settings;
    }
    if (!choice) {
        return std::nullopt;
    }
    settings.zipCleanupRule = ZipCleanupRule{newId, *choice, now};
    return settings;
}

QList<PickerEntry> pickerEntries(const std::vector<FolderGrant>& grants) {
    // This entry stands for no folder and is there even when nothing is watched, so the list is
    // never empty.
    QList<PickerEntry> entries{{QString(), QStringLiteral("Chọn Downloads")}};
    for (const FolderGrant& grant : folders(grants)) {
        entries.append({uuidText(grant.id), grant.displayPath});
    }
    return entries;
}

const QByteArrayList eventRoles{"id", "filename", "dateText"};

namespace {
// The ledger keeps up to a hundred; the section lists only the latest few.
constexpr std::size_t listedEvents = 10;
} // namespace

QList<QVariantMap> recentEventRows(const std::vector<ZipCleanupEvent>& events) {
    QList<QVariantMap> rows;
    const std::size_t listed = std::min(events.size(), listedEvents);
    // Walks back from the end, where the latest events are: of 100 events it lists indexes 99 down
    // to 90. The cap by events.size() keeps the end iterator within a shorter list.
    for (auto event = events.rbegin(); event != events.rbegin() + std::ptrdiff_t(listed); ++event) {
        // The conversion uses local time, so the date is the user's own calendar day.
        const QDate day = QDateTime::fromMSecsSinceEpoch(event->date.unixMilliseconds()).date();
        rows.append({{QStringLiteral("id"), uuidText(event->id)},
                     {QStringLiteral("filename"), event->filename},
                     {QStringLiteral("dateText"), QLocale().toString(day, QLocale::ShortFormat)}});
    }
    return rows;
}

} // namespace kivo::ZipCleanupChoice

#include "moc_zip_cleanup_choice.cpp"

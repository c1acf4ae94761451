#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/operations/journal_entry.h"
#include "core/studio/app_temp_cleanup_plan.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The marker a stage carries, written whole by the staging area and trusted only after every check.
struct PrivateHandoffMarker {
    std::int64_t schemaVersion = 1;
    QString owner;
    Uuid id;
    QString archiveName;
    Instant created;
    bool publicationStarted = false;
    std::optional<FileIdentity> archiveIdentity;

    static auto jsonFields() {
        using M = PrivateHandoffMarker;
        using json::field;
        return std::tuple{field("schemaVersion", &M::schemaVersion),
                          field("owner", &M::owner),
                          field("id", &M::id),
                          field("archiveName", &M::archiveName),
                          field("created", &M::created),
                          field("publicationStarted", &M::publicationStarted),
                          field("archiveIdentity", &M::archiveIdentity)};
    }
};

// The private area of the data folder where handoff archives are staged, "Handoffs", with one
// folder per attempt named by its UUID and marked by ".kivo-handoff.json". One half writes stages:
// each step re-reads the marker and writes it back whole as its last act, and none of them deletes
// anything. The other half measures the area and removes stages; a stage goes only when everything
// in it is what the staging area and the archiver wrote, at whatever step its handoff ended, no
// unsettled handoff entry refers to it, it is old enough, and nothing changed since review. Whatever
// stays is listed with its size and the reason it stays.
class AppTemporaryStorage {
public:
    static constexpr std::int64_t maximumEntries = 1000;
    static constexpr std::int64_t maximumStageEntries = 100;
    static constexpr std::int64_t maximumMarkerBytes = 4096;
    static constexpr double reviewLifetime = 900;

    // Keeps the data folder with its links resolved (as given when it cannot be resolved); touches
    // no file.
    explicit AppTemporaryStorage(const FilePath& appData);

    const FilePath& appData() const { return appData_; }
    FilePath handoffs() const { return appData_.appending(QStringLiteral("Handoffs")); }
    static QString markerName() { return QStringLiteral(".kivo-handoff.json"); }

    // A new owner-only stage for an archive of this name ("…-handoff.zip"), marked as created at
    // `now`; "Handoffs" is made first when missing. Throws before creating anything when the name is
    // not one the staging area accepts or the way to "Handoffs" runs through a link; a marker that
    // cannot be written takes the new folder away again.
    FilePath createStage(const QString& archiveName, Instant now) const;

    // Records in the stage's marker the identity of the archive the archiver left there.
    void recordArchive(const FilePath& stage) const;

    // Flags the stage as being published, provided its archive is still exactly the recorded one.
    void markPublishing(const FilePath& stage) const;

    // Measures the data folder and proposes the stages at least `minimumAge` seconds old that no
    // planned or started entry of `journal` (none: no handoff journal) refers to; lists every other
    // entry of "Handoffs" that is not merely too young, with why it stays. Throws when the program's
    // documents or the staging folder cannot be read safely.
    AppTempCleanupPlan inspect(const std::optional<std::vector<JournalEntry>>& journal, double minimumAge,
                               Instant now) const;

    // Removes the stages of a reviewed plan that a fresh inspection still proposes unchanged; one
    // line per candidate, each success beginning with "Removed". Throws, removing nothing, when the
    // review has expired or the fresh inspection fails.
    QStringList clean(const AppTempCleanupPlan& plan, const std::optional<std::vector<JournalEntry>>& journal,
                      Instant now) const;

    // Removes a stage of the handoff under way once nothing in it can be used any more (its handoff
    // refused or published), judged and erased as a reviewed clean-up would, whatever its age; false
    // when the stage is not one a clean-up may take (an unsettled entry of `journal` still refers to
    // it, or it holds something the staging area did not write). Throws what erasing throws.
    bool discard(const FilePath& stage, const std::optional<std::vector<JournalEntry>>& journal, Instant now) const;

    // The one bounded reader of marker files: at most 4,096 bytes, unchanged while it was read.
    static PrivateHandoffMarker readMarker(const FilePath& url);

private:
    void erase(const AppTempCandidate& candidate) const;

    FilePath appData_;
};

} // namespace kivo

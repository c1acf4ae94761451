#pragma once

#include "core/engine/engine_context.h"
#include "core/engine/engine_services.h"
#include "core/engine/studio.h"
#include "core/operations/journal_entry.h"
#include "core/studio/app_temp_cleanup_plan.h"
#include "core/studio/app_temporary_storage.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

// Handing a whole project over as one ZIP archive, and the journal of those hand-overs
// ("handoff-journal.json", which only this service writes).
class Handoff {
public:
    // What a hand-over reads of the private staging area: where stages are made, and how full it is.
    struct Staging {
        std::function<const AppTemporaryStorage&()> storage;
        std::function<AppTempCleanupPlan()> measure;
    };

    Handoff(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine, Studio& studio,
            Staging staging);

    // Written privately in a stage of the data folder, compared with the project as the user reviewed
    // it, then published into the chosen export folder by one journaled move that never replaces
    // anything. The project is only read; the export folder is remembered in the studio document from
    // the staging checks on, even when a later step refuses.
    Snapshot createHandoff(const Uuid& projectID, const std::vector<FileRecord>& reviewed, const FolderGrant& grant);

    // Settles the journal after an interruption; answers what could not be settled, and gives the
    // notices of the publications it settled (each said once) to `settled`.
    QStringList reconcile(QStringList& settled);
    void describe(Snapshot& snapshot) const;

    // The entries of the handoff journal; none when there is no journal. Throws when it cannot be read.
    std::optional<std::vector<JournalEntry>> journalEntries() const;

private:
    // Takes a handoff's stage away once its handoff has ended, as far as it may go
    // (AppTemporaryStorage::discard); what stays goes at the next start.
    void discardStage(const FilePath& stage) const;
    // Does so as the handoff that made the stage ends, however it ends.
    struct StageDiscard {
        const Handoff& handoff;
        FilePath stage;
        ~StageDiscard() { handoff.discardStage(stage); }
    };

    const EngineServices& services_;
    EngineContext& engine_;
    Studio& studio_;
    Staging staging_;
    FilePath journal_;
    std::vector<JournalEntry> handoffs_;
};

} // namespace kivo

// What the engine tells and brings back after a start whose journal was not left whole: the notice
// of bytes it could not read, and the batches it lost whose moves the saved session still knows.

#include "core/engine/plans.h"

#include "core/base/json_codec.h"
#include "core/operations/recovery_texts.h"
#include "core/persistence/local_store.h"
#include "core/studio/workspace_session.h"
#include "core/text/date_text.h"

namespace kivo {

OperationJournal Plans::tellingSetAside(OperationJournal journal) {
    journal.onSetAside([this](const FilePath& copy) {
        // The last run the journal still holds is the last it read: what this start brings back from the
        // disk comes after it, with a time of its own.
        const std::vector<JournalEntry>& entries = executor_.journal().document().entries;
        std::optional<QString> lastKept;
        if (!entries.empty()) {
            lastKept = DateText::brief(entries.back().timestamp, services_.timeZone);
        }
        owed_.owe(RecoveryNote{std::nullopt, RecoveryTexts::unreadJournal(copy.path(), lastKept)});
    });
    return journal;
}

void Plans::recoverSavedPlans(const AccessScope& scope) {
    if (std::exchange(savedPlansLookedAt_, true)) {
        return;
    }
    // The view model saves the session beside the journal, each plan until its run answers, and may be
    // saving it right now: it is only read here, never tidied. A session that cannot be read gives
    // nothing back; the view model says so itself.
    WorkspaceSession saved;
    try {
        const std::optional<QByteArray> bytes = store_io::read(
            journalPath().parent().appending(QStringLiteral("workspace.json")), DocumentBounds::settings);
        if (!bytes) {
            return;
        }
        saved = json::decodeDocument<WorkspaceSession>(*bytes);
    } catch (const std::exception&) {
        return;
    }
    for (const std::optional<OperationPlan>& plan : {saved.pendingSort, saved.pendingInline, saved.pendingReview}) {
        if (!plan) {
            continue;
        }
        const OperationExecutor::DiskRecovery found = executor_.foundOnDisk(*plan, scope, services_.clock());
        if (found.operations.empty()) {
            continue;
        }
        QStringList names;
        for (const PlannedOperation& operation : found.operations) {
            names << operation.destination.name();
        }
        // Owed before the journal records the batch: once it does, the disk has nothing left to find.
        owed_.owe(RecoveryNote{plan->id, RecoveryTexts::recoveredBatch(names)});
        executor_.recordRecovered(found, plan->id);
    }
}

} // namespace kivo

// Reconciliation settles what a crash, a lost volume or a stopped batch left `planned` or `started`.
// It only looks: nothing is moved, created or retried, and only a move that provably happened is
// recorded as completed. The one thing it finishes is an undo's removal of the empty folders its batch
// created: the user asked for the undo, and a folder that is still empty holds nothing to lose.

#include "core/operations/operation_executor.h"

#include "core/operations/folder_removal_texts.h"
#include "core/operations/interruption_texts.h"
#include "core/operations/path_safety.h"
#include "core/operations/run_report.h"

#include <algorithm>

namespace kivo {

QStringList OperationExecutor::reconcile(const AccessScope& scope) {
    // The unsettled entries as they were when reconciliation began; marks made below (a recovered undo
    // marking what it reversed) must not change which entries this pass visits or how. With each, whether
    // its move may have begun: a `planned` entry's had not, as the executor marks an entry `started`
    // before it touches the file, unless the journal's log lost the records that followed.
    struct Unsettled {
        JournalEntry entry;
        bool mayHaveStarted;
    };
    std::vector<Unsettled> unsettled;
    const std::vector<JournalEntry>& loaded = journal_.document().entries;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const OperationStatus status = loaded[i].status;
        if (status == OperationStatus::planned || status == OperationStatus::started) {
            unsettled.push_back(
                {loaded[i], status == OperationStatus::started || i < journal_.entriesWithLostRecords()});
        }
    }

    // One line for each way an entry was settled, naming its files: after a cut-short batch of a few
    // hundred moves, a line per file would bury what the user has to do.
    QStringList reconnect;
    QStringList recovered;
    QStringList leftForReview;
    QStringList removals;
    for (const auto& [entry, mayHaveStarted] : unsettled) {
        const PlannedOperation& operation = entry.operation;
        if (!scope.allows(operation.source) || !scope.allows(operation.destination)) {
            reconnect << operation.source.name();
            continue;
        }
        if (operation.type == OperationType::removeDirectory) {
            finishFolderRemoval(operation, scope, removals);
            continue;
        }
        PathSafety::noSymbolicComponents(operation.source);
        PathSafety::noSymbolicComponents(operation.destination);
        if (operation.type == OperationType::createDirectory) {
            journal_.mark(operation.id, OperationStatus::failed, InterruptionTexts::folder, std::nullopt);
            continue;
        }
        const std::optional<FileIdentity> atSource = currentIdentity(operation.source);
        const std::optional<FileIdentity> atDestination = currentIdentity(operation.destination);
        const bool moved =
            mayHaveStarted && !atSource && atDestination && operation.expected && *atDestination == *operation.expected;
        if (moved) {
            journal_.mark(operation.id, OperationStatus::completed, std::nullopt, std::nullopt);
            if (operation.reverses) {
                markUndone(*operation.reverses);
            }
            recovered << operation.destination.name();
        } else {
            journal_.mark(operation.id, OperationStatus::failed, InterruptionTexts::operation, std::nullopt);
            leftForReview << operation.source.name();
        }
    }

    // Repairs an undo whose completion was saved but whose reversed entry was not marked.
    const std::vector<JournalEntry>& entries = journal_.document().entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PlannedOperation& operation = entries[i].operation;
        const bool reverses = operation.type == OperationType::undo || operation.type == OperationType::removeDirectory;
        if (entries[i].status == OperationStatus::completed && reverses && operation.reverses) {
            markUndone(*operation.reverses);
        }
    }
    journal_.flush();

    QStringList messages;
    if (!recovered.isEmpty()) {
        messages << RunReport::recovered(recovered);
    }
    if (!leftForReview.isEmpty()) {
        messages << RunReport::interrupted(leftForReview);
    }
    if (!reconnect.isEmpty()) {
        messages << RunReport::reconnect(reconnect);
    }
    return messages + removals;
}

void OperationExecutor::finishFolderRemoval(const PlannedOperation& operation, const AccessScope& scope,
                                            QStringList& messages) {
    // The undos of the same run come before its removals in the journal, so they are settled by now,
    // unless their folders could not be reached: then the removal waits with them.
    const auto undos = [&](auto&& holds) {
        return std::ranges::any_of(journal_.document().entries, [&](const JournalEntry& entry) {
            return entry.operation.type == OperationType::undo && entry.operation.batchID == operation.batchID &&
                   holds(entry);
        });
    };
    if (undos([](const JournalEntry& entry) {
            return entry.status == OperationStatus::planned || entry.status == OperationStatus::started;
        })) {
        return;
    }
    const JournalEntry* creation = operation.reverses ? journal_.entry(*operation.reverses) : nullptr;
    const bool undone = creation && undos([&](const JournalEntry& entry) {
                            const JournalEntry* reversed =
                                entry.operation.reverses ? journal_.entry(*entry.operation.reverses) : nullptr;
                            return entry.status == OperationStatus::completed && reversed &&
                                   reversed->operation.batchID == creation->operation.batchID;
                        });
    const FolderRemoval removal = removeCreatedFolder(operation, scope, undone);
    switch (removal.outcome) {
    case FolderRemoval::removed:
        messages << FolderRemovalTexts::finished(operation.destination.name());
        break;
    case FolderRemoval::kept:
        messages << removal.why;
        break;
    case FolderRemoval::alreadyGone: // removed before the interruption, only not recorded
    case FolderRemoval::notNeeded:
        break;
    }
}

} // namespace kivo

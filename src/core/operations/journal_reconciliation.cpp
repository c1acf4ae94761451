// Reconciliation settles what a crash, a lost volume or a stopped batch left `planned` or `started`.
// It only looks: nothing is moved, created, deleted or retried, and only a move that provably happened
// is recorded as completed.

#include "core/operations/operation_executor.h"

#include "core/operations/interruption_texts.h"
#include "core/operations/path_safety.h"
#include "core/operations/run_report.h"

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
    for (const auto& [entry, mayHaveStarted] : unsettled) {
        const PlannedOperation& operation = entry.operation;
        if (!scope.allows(operation.source) || !scope.allows(operation.destination)) {
            reconnect << operation.source.name();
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
        if (entries[i].status == OperationStatus::completed && operation.type == OperationType::undo &&
            operation.reverses) {
            markUndone(*operation.reverses);
        }
    }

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
    return messages;
}

} // namespace kivo

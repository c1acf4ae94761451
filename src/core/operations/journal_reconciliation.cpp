// Reconciliation settles what a crash, a lost volume or a stopped batch left `planned` or `started`.
// It only looks: nothing is moved, created or retried, and only a move that provably happened is
// recorded as completed. The one thing it finishes is an undo's removal of the empty folders its batch
// created: the user asked for the undo, and a folder that is still empty holds nothing to lose.
// Recovery from the disk does the same looking for a batch whose records the journal lost whole, from
// the plan its owner saved.

#include "core/operations/operation_executor.h"

#include "core/base/item_exists.h"
#include "core/base/path_safety.h"
#include "core/metadata/file_attributes.h"
#include "core/operations/folder_removal_texts.h"
#include "core/operations/interruption_texts.h"
#include "core/operations/run_report.h"

#include <algorithm>
#include <unordered_set>

namespace kivo {

namespace {

// What one undo's settled folder removals tell: the folders removed, and those kept, by reason; a kept
// folder whose reason is a line of its own stands alone.
struct FolderLines {
    QStringList removed;
    std::vector<std::pair<QString, QStringList>> kept;
    QStringList alone;

    void keep(const QString& reason, const QString& folder) {
        const auto found = std::ranges::find(kept, reason, &std::pair<QString, QStringList>::first);
        if (found == kept.end()) {
            kept.emplace_back(reason, QStringList{folder});
        } else {
            found->second << folder;
        }
    }
    QStringList lines() const {
        QStringList result;
        if (!removed.isEmpty()) {
            result << FolderRemovalTexts::finished(removed);
        }
        for (const auto& [reason, folders] : kept) {
            result << FolderRemovalTexts::keptAll(folders, reason);
        }
        return result + alone;
    }
};

} // namespace

QStringList OperationExecutor::reconcile(const AccessScope& scope, std::vector<RecoveryNote>* notes,
                                         QStringList* settled) {
    // The unsettled entries as they were when reconciliation began; marks made below (a recovered undo
    // marking what it reversed) must not change which entries this pass visits or how. A `planned`
    // entry's move may have begun too: the executor marks an entry `started` before it touches the
    // file, but the records after the entry's own may be gone (a crash amid an append, a log cut short
    // from outside), and a cut at a record's boundary leaves no trace of them. Only the disk can tell.
    std::vector<JournalEntry> unsettled;
    for (const JournalEntry& entry : journal_.document().entries) {
        if (entry.status == OperationStatus::planned || entry.status == OperationStatus::started) {
            unsettled.push_back(entry);
        }
    }

    // One line for each way an entry was settled, naming its files: after a cut-short batch of a few
    // hundred moves, a line per file would bury what the user has to do.
    QStringList reconnect;
    QStringList recovered;
    QStringList notRun;
    QStringList leftForReview;
    std::vector<std::pair<Uuid, FolderLines>> folders; // by undo, in journal order
    for (const JournalEntry& entry : unsettled) {
        const PlannedOperation& operation = entry.operation;
        if (!scope.allows(operation.source) || !scope.allows(operation.destination)) {
            reconnect << operation.source.name();
            continue;
        }
        if (operation.type == OperationType::removeDirectory) {
            const SettledRemoval settled = finishFolderRemoval(operation, scope);
            auto undo = std::ranges::find(folders, operation.batchID, &std::pair<Uuid, FolderLines>::first);
            if (undo == folders.end()) {
                undo = folders.emplace(folders.end(), operation.batchID, FolderLines{});
            }
            if (settled.outcome == FolderRemoval::removed) {
                undo->second.removed << operation.destination.name();
            } else if (settled.outcome == FolderRemoval::kept && settled.reason) {
                undo->second.keep(settled.why, operation.destination.name());
            } else if (settled.outcome == FolderRemoval::kept) {
                undo->second.alone << settled.why;
            }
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
        const bool expected = operation.expected.has_value();
        if (!atSource && atDestination && expected && *atDestination == *operation.expected) {
            journal_.mark(operation.id, OperationStatus::completed, std::nullopt, std::nullopt);
            if (operation.reverses) {
                markUndone(*operation.reverses);
            }
            recovered << operation.destination.name();
        } else if (atSource && !atDestination && expected && *atSource == *operation.expected) {
            journal_.mark(operation.id, OperationStatus::failed, InterruptionTexts::notRun, std::nullopt);
            notRun << operation.source.name();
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
    if (!notRun.isEmpty()) {
        messages << RunReport::notRun(notRun);
    }
    if (!leftForReview.isEmpty()) {
        messages << RunReport::interrupted(leftForReview);
    }
    if (settled) {
        *settled += messages;
    }
    if (!reconnect.isEmpty()) {
        messages << RunReport::reconnect(reconnect);
    }
    for (const auto& [batch, lines] : folders) {
        for (const QString& line : lines.lines()) {
            messages << line;
            if (notes) {
                notes->push_back(RecoveryNote{batch, line});
            }
        }
    }
    return messages;
}

OperationExecutor::SettledRemoval OperationExecutor::finishFolderRemoval(const PlannedOperation& operation,
                                                                         const AccessScope& scope) {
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
        return {FolderRemoval::notNeeded, {}, false};
    }
    const JournalEntry* creation = operation.reverses ? journal_.entry(*operation.reverses) : nullptr;
    const bool undone = creation && undos([&](const JournalEntry& entry) {
                            const JournalEntry* reversed =
                                entry.operation.reverses ? journal_.entry(*entry.operation.reverses) : nullptr;
                            return entry.status == OperationStatus::completed && reversed &&
                                   reversed->operation.batchID == creation->operation.batchID;
                        });
    // A file the undo never moved back (settled above as not done) still lies in the folder: that, not
    // something the user put there, is why it is not empty.
    const FilePath& folder = operation.destination;
    if (undone && undos([&](const JournalEntry& entry) {
            return entry.status == OperationStatus::failed && entry.operation.source.isWithin(folder) &&
                   itemExists(entry.operation.source);
        })) {
        journal_.markWithNext(operation.id, OperationStatus::failed, FolderRemovalTexts::stillHolds(folder.name()),
                              OperationOutcome::skipped);
        return {FolderRemoval::kept, FolderRemovalTexts::stillHoldsReason, true};
    }
    const FolderRemoval removal = removeCreatedFolder(operation, scope, undone);
    for (const QString& reason : {FolderRemovalTexts::notEmptyReason, FolderRemovalTexts::outOfReachReason}) {
        if (removal.why == FolderRemovalTexts::kept(folder.name(), reason)) {
            return {removal.outcome, reason, true};
        }
    }
    return {removal.outcome, removal.why, false};
}

namespace {

// A run makes a folder right before it moves the first file that needs it: its journal record comes
// between the two, so its birth lies a moment before the move's rename, on a slow disk up to about this.
constexpr double folderLead = 2.0;

// What one read of the item tells, none when nothing readable is there.
std::optional<FileAttributes> attributesAt(const FilePath& path) {
    try {
        return readAttributes(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

OperationExecutor::DiskRecovery OperationExecutor::foundOnDisk(const OperationPlan& plan, const AccessScope& scope,
                                                               Instant now) const {
    // A file the journal already shows at a place was put there by the entry that says so; a move the
    // user made again later must not be claimed twice. Likewise a folder an entry made.
    std::unordered_set<FilePath> accounted;
    std::unordered_set<FilePath> madeFolders;
    for (const JournalEntry& entry : journal_.document().entries) {
        if (entry.status == OperationStatus::completed && entry.operation.type == OperationType::createDirectory) {
            madeFolders.insert(entry.operation.destination);
        } else if (entry.status == OperationStatus::completed) {
            accounted.insert(entry.operation.destination);
        }
    }
    DiskRecovery found;
    std::vector<Instant> movedAt; // per found operation, when its file last changed
    for (const PlannedOperation& operation : plan.operations) {
        const bool reversible = operation.type == OperationType::move || operation.type == OperationType::rename;
        const JournalEntry* reversed = operation.reverses ? journal_.entry(*operation.reverses) : nullptr;
        const bool undo =
            operation.type == OperationType::undo && reversed && reversed->status == OperationStatus::completed;
        if ((!reversible && !undo) || !operation.expected || journal_.entry(operation.id) ||
            accounted.contains(operation.destination) || !scope.allows(operation.source) ||
            !scope.allows(operation.destination)) {
            continue;
        }
        try {
            PathSafety::noSymbolicComponents(operation.source);
            PathSafety::noSymbolicComponents(operation.destination);
        } catch (const std::exception&) {
            continue; // nothing is claimed through a link
        }
        const std::optional<FileIdentity> atDestination = currentIdentity(operation.destination);
        if (!currentIdentity(operation.source) && atDestination && *atDestination == *operation.expected) {
            const std::optional<FileAttributes> attributes = attributesAt(operation.destination);
            found.operations.push_back(operation);
            movedAt.push_back(attributes && attributes->changed ? *attributes->changed : now);
            accounted.insert(operation.destination);
        }
    }
    if (found.operations.empty()) {
        return found;
    }
    // The date shown is kept within what the program knows of the run: not before its plan was made,
    // not after now.
    const Instant firstMove = *std::ranges::min_element(movedAt);
    found.at = std::clamp(firstMove, std::min(plan.createdAt, now), now);
    // A folder born before the plan was made, or well before the first move, was there before the run.
    const Instant runBegan = std::max(plan.createdAt, firstMove - folderLead);

    // The folders above each file, up to the first one that was there before the run (or that an entry
    // made, or that is granted itself): born after the run began and before the file under it moved.
    // A move the run never made may have had its folder made already, moments after the last move.
    const Instant lastMove = *std::ranges::max_element(movedAt);
    std::unordered_set<FilePath> claimed;
    for (const PlannedOperation& operation : plan.operations) {
        const auto moved = std::ranges::find(found.operations, operation.id, &PlannedOperation::id);
        const bool madeHere = moved != found.operations.end();
        if (!madeHere && journal_.entry(operation.id)) {
            continue; // the journal knows this one: not the lost run's
        }
        const Instant latest =
            madeHere ? movedAt[std::size_t(moved - found.operations.begin())] : lastMove + folderLead;
        std::vector<FilePath> made; // innermost first
        for (FilePath folder = operation.destination.parent();
             scope.allows(folder) && !isRoot(folder, scope) && !madeFolders.contains(folder);
             folder = folder.parent()) {
            const std::optional<FileAttributes> attributes = attributesAt(folder);
            if (!attributes || attributes->kind != ItemKind::directory || !attributes->created ||
                *attributes->created < runBegan || *attributes->created > latest) {
                break;
            }
            made.push_back(folder);
        }
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
            if (claimed.insert(*folder).second) {
                found.folders.push_back(*folder);
            }
        }
    }
    std::ranges::stable_sort(found.folders, std::ranges::less{},
                             [](const FilePath& folder) { return folder.components().size(); });
    return found;
}

void OperationExecutor::recordRecovered(const DiskRecovery& found, const Uuid& batch) {
    if (found.operations.empty()) {
        return;
    }
    std::vector<PlannedOperation> recorded;
    for (const FilePath& folder : found.folders) {
        recorded.push_back(PlannedOperation{newUuid(), batch, folder.parent(), folder, std::nullopt,
                                            OperationType::createDirectory, std::nullopt});
    }
    recorded.insert(recorded.end(), found.operations.begin(), found.operations.end());
    // The entries and their marks go to the disk in one append: the batch comes back whole or not at all.
    journal_.prepareWithNext(recorded, found.at);
    for (const PlannedOperation& operation : recorded) {
        journal_.markWithNext(operation.id, OperationStatus::completed, std::nullopt, std::nullopt);
        if (operation.reverses) {
            journal_.markWithNext(*operation.reverses, OperationStatus::undone, std::nullopt, std::nullopt);
        }
    }
    journal_.flush();
}

} // namespace kivo

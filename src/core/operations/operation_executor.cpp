#include "core/operations/operation_executor.h"

#include "core/base/errors.h"
#include "core/base/item_exists.h"
#include "core/base/path_safety.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/metadata.h"
#include "core/operations/folder_removal_texts.h"
#include "core/operations/undo_blockers.h"
#include "core/persistence/data_folder_texts.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace kivo {

namespace {

bool isMoveOrRename(OperationType type) {
    return type == OperationType::move || type == OperationType::rename;
}

} // namespace

std::optional<FileIdentity> OperationExecutor::currentIdentity(const FilePath& path) {
    try {
        return Metadata::identity(path);
    } catch (const std::exception&) {
        return std::nullopt; // gone, or no longer a plain file
    }
}

OperationExecutor::OperationExecutor(OperationJournal journal, SafetyValidator validator)
    : journal_(std::move(journal)), validator_(validator) {}

void OperationExecutor::validate(const PlannedOperation& operation, const AccessScope& scope,
                                 BatchFolders& folders) const {
    validator_.validate(operation, scope, folders, Instant::now());
}

std::optional<QString> OperationExecutor::previewIssue(const OperationPlan& plan, const PlannedOperation& operation,
                                                       const AccessScope& scope, BatchFolders& folders,
                                                       QSet<QString>& destinations) const {
    if (operation.batchID != plan.id) {
        return QStringLiteral("Operation inconsistent with batch.");
    }
    if (operation.type == OperationType::createDirectory) {
        return QStringLiteral("Directory entries cannot be supplied in a file plan.");
    }
    if (operation.type == OperationType::undo) {
        const JournalEntry* reversed = operation.reverses ? journal_.entry(*operation.reverses) : nullptr;
        const bool matches =
            reversed && reversed->status == OperationStatus::completed && isMoveOrRename(reversed->operation.type) &&
            operation.source == reversed->operation.destination &&
            operation.destination == reversed->operation.source && operation.expected == reversed->operation.expected;
        if (!matches) {
            return QStringLiteral("Undo no longer matches a completed journal operation.");
        }
    }
    try {
        validate(operation, scope, folders);
    } catch (const std::exception& error) {
        // A later batch that took the file on is the reason worth telling: undoing it first clears the way.
        if (operation.type == OperationType::undo) {
            const std::vector<JournalEntry>& entries = journal_.document().entries;
            if (const JournalEntry* later = UndoBlockers::movedOnBy(operation, entries)) {
                return UndoBlockers::refusal(operation.source.name(),
                                             UndoBlockers::batchDate(later->operation.batchID, entries));
            }
        }
        // The row, the history and the sorting page's error line must say which file was refused.
        return errorText(error, operation.source.name());
    }
    // Only operations that passed every other check claim their destination, so a refused one never
    // blocks a later one aimed at the same name.
    const QString key = PathSafety::key(operation.destination);
    if (destinations.contains(key)) {
        return QStringLiteral("Two files share a destination in this batch.");
    }
    destinations.insert(key);
    return std::nullopt;
}

std::vector<ValidationResult> OperationExecutor::preview(const OperationPlan& plan, const AccessScope& scope) {
    BatchFolders folders;
    return preview(plan, scope, folders);
}

std::vector<ValidationResult> OperationExecutor::preview(const OperationPlan& plan, const AccessScope& scope,
                                                         BatchFolders& folders) {
    std::optional<QString> journalProblem;
    try {
        journal_.checkWritable();
    } catch (const std::exception& error) {
        journalProblem = errorText(error);
    }
    std::vector<ValidationResult> results;
    results.reserve(plan.operations.size());
    QSet<QString> destinations;
    for (const PlannedOperation& operation : plan.operations) {
        results.push_back(ValidationResult{
            operation, journalProblem ? journalProblem : previewIssue(plan, operation, scope, folders, destinations)});
    }
    return results;
}

BatchResult OperationExecutor::execute(const OperationPlan& plan, const AccessScope& scope, bool dryRun) {
    BatchFolders folders;
    const std::vector<ValidationResult> previews = preview(plan, scope, folders);
    BatchResult result;
    if (dryRun) {
        for (const ValidationResult& preview : previews) {
            result.skipped[preview.operation.id] = preview.issue.value_or(dryRunText);
        }
        return result;
    }

    // Refused operations are written ahead too, so the history shows why they did not run, and so are
    // an undo's folder removals, so that a run cut short leaves them for reconciliation to finish. The
    // entries go with the batch's first record (a refusal, a folder's creation or the first move's
    // `started`): every one of them comes before anything on disk changes, so one flush makes both
    // durable.
    const std::vector<PlannedOperation> removals = folderRemovals(plan, previews, scope);
    std::vector<PlannedOperation> journaled = plan.operations;
    journaled.insert(journaled.end(), removals.begin(), removals.end());
    journal_.prepareWithNext(journaled);
    try {
        run(previews, plan.id, scope, folders, result);
        removeEmptiedFolders(removals, result, scope);
        // Writes the last move's `completed`, without waiting for the disk: the move's folder is flushed,
        // and should a power cut lose the mark, reconciliation finds the move completed from the disk.
        // The journal's file is left as it is: rewriting it here would make every batch cost more the
        // longer the history.
        journal_.writeWaiting();
    } catch (const SystemError& error) {
        // Every failure of a file is recorded with its operation above: a system error that gets here is
        // the journal's own, which could not take the next record (a full disk). What moved stays moved.
        const int moved = static_cast<int>(result.completed.size());
        throw KivoError(DataFolderTexts::batchStopped(moved, static_cast<int>(plan.operations.size()) - moved,
                                                      journal_.path(), error));
    }
    return result;
}

void OperationExecutor::run(const std::vector<ValidationResult>& previews, const Uuid& batch, const AccessScope& scope,
                            BatchFolders& folders, BatchResult& result) {
    for (const ValidationResult& preview : previews) {
        const PlannedOperation& operation = preview.operation;
        if (preview.issue) {
            result.skipped[operation.id] = *preview.issue;
            journal_.mark(operation.id, OperationStatus::failed, preview.issue, OperationOutcome::skipped);
            continue;
        }
        try {
            start(operation, batch, scope, folders);
        } catch (const std::exception& error) {
            const QString description = errorText(error, operation.source.name());
            result.failed[operation.id] = description;
            journal_.mark(operation.id, OperationStatus::failed, description, std::nullopt);
            continue;
        }
        try {
            finish(operation, folders, result);
        } catch (const FileOperator::SourceChanged&) {
            // Refused right before its rename, which never happened: the file changed since the batch's
            // checks, and is left as it is.
            result.failed[operation.id] = SafetyValidator::sourceChanged;
            journal_.mark(operation.id, OperationStatus::failed, SafetyValidator::sourceChanged, std::nullopt);
            continue;
        } catch (const std::exception& error) {
            const QString description = errorText(error, operation.source.name());
            result.failed[operation.id] = description;
            // The source still being exactly the planned file proves the move did not happen.
            if (currentIdentity(operation.source) == operation.expected) {
                journal_.mark(operation.id, OperationStatus::failed, description, std::nullopt);
                continue;
            }
            journal_.flush();
            throw KivoError(QStringLiteral("Batch stopped. This operation may have completed: ") +
                            operation.source.name() +
                            QStringLiteral(". Scan to reconcile the journal before continuing. ") + description);
        }
    }
}

bool OperationExecutor::isRoot(const FilePath& folder, const AccessScope& scope) {
    return std::ranges::find(scope.watched, folder) != scope.watched.end() ||
           std::ranges::find(scope.homes, folder) != scope.homes.end();
}

std::vector<PlannedOperation> OperationExecutor::folderRemovals(const OperationPlan& plan,
                                                                const std::vector<ValidationResult>& previews,
                                                                const AccessScope& scope) const {
    QSet<Uuid> undoneBatches;
    for (const ValidationResult& preview : previews) {
        const PlannedOperation& operation = preview.operation;
        if (operation.type != OperationType::undo || preview.issue || !operation.reverses) {
            continue;
        }
        if (const JournalEntry* reversed = journal_.entry(*operation.reverses)) {
            undoneBatches.insert(reversed->operation.batchID);
        }
    }
    std::vector<PlannedOperation> removals;
    if (undoneBatches.isEmpty()) {
        return removals;
    }
    std::unordered_set<FilePath> folders;
    for (const JournalEntry& entry : journal_.document().entries) {
        const PlannedOperation& creation = entry.operation;
        if (creation.type == OperationType::createDirectory && entry.status == OperationStatus::completed &&
            undoneBatches.contains(creation.batchID) && !isRoot(creation.destination, scope) &&
            folders.insert(creation.destination).second) {
            removals.push_back(PlannedOperation{newUuid(), plan.id, creation.source, creation.destination, std::nullopt,
                                                OperationType::removeDirectory, creation.id});
        }
    }
    // Deepest first, so that a folder emptied by removing the one inside it goes too.
    std::ranges::stable_sort(removals, std::ranges::greater{},
                             [](const PlannedOperation& removal) { return removal.destination.components().size(); });
    return removals;
}

void OperationExecutor::removeEmptiedFolders(const std::vector<PlannedOperation>& removals, const BatchResult& result,
                                             const AccessScope& scope) {
    QSet<Uuid> undoneBatches;
    for (const Uuid& id : result.completed) {
        const JournalEntry* undo = journal_.entry(id);
        const JournalEntry* reversed = undo && undo->operation.type == OperationType::undo && undo->operation.reverses
                                           ? journal_.entry(*undo->operation.reverses)
                                           : nullptr;
        if (reversed) {
            undoneBatches.insert(reversed->operation.batchID);
        }
    }
    for (const PlannedOperation& removal : removals) {
        const JournalEntry* creation = journal_.entry(*removal.reverses);
        removeCreatedFolder(removal, scope, creation && undoneBatches.contains(creation->operation.batchID));
    }
}

OperationExecutor::FolderRemoval OperationExecutor::removeCreatedFolder(const PlannedOperation& removal,
                                                                        const AccessScope& scope, bool undone) {
    const FilePath& folder = removal.destination;
    const auto keep = [&](const QString& why, std::optional<OperationOutcome> outcome,
                          FolderRemoval::Outcome kept = FolderRemoval::kept) {
        journal_.markWithNext(removal.id, OperationStatus::failed, why, outcome);
        return FolderRemoval{kept, why};
    };
    if (!undone) {
        return keep(FolderRemovalTexts::nothingUndone(folder.name()), OperationOutcome::skipped,
                    FolderRemoval::notNeeded);
    }
    if (!scope.allows(folder.parent()) || isRoot(folder, scope)) {
        return keep(FolderRemovalTexts::outOfReach(folder.name()), OperationOutcome::skipped);
    }
    try {
        PathSafety::noSymbolicComponents(folder.parent());
    } catch (const std::exception& error) {
        return keep(errorText(error), OperationOutcome::skipped);
    }
    journal_.mark(removal.id, OperationStatus::started, std::nullopt, std::nullopt);
    FileOperator::Removal found = FileOperator::Removal::kept;
    try {
        found = namingFailures(folder.name(), [&] { return operatorService_.removeDirectoryIfEmpty(folder); });
    } catch (const std::exception& error) {
        // Removed, but its parent could not be flushed: gone all the same.
        if (itemExists(folder)) {
            return keep(errorText(error), std::nullopt);
        }
        found = FileOperator::Removal::removed;
    }
    if (found == FileOperator::Removal::kept) {
        return keep(FolderRemovalTexts::notEmpty(folder.name()), OperationOutcome::skipped);
    }
    // Flushed with the next removal's `started`, or the end of the run or reconciliation: should the
    // process end first, the folder's absence tells the same.
    journal_.markWithNext(removal.id, OperationStatus::completed, std::nullopt, std::nullopt);
    journal_.markWithNext(*removal.reverses, OperationStatus::undone, std::nullopt, std::nullopt);
    return FolderRemoval{found == FileOperator::Removal::absent ? FolderRemoval::alreadyGone : FolderRemoval::removed,
                         {}};
}

void OperationExecutor::start(const PlannedOperation& operation, const Uuid& batch, const AccessScope& scope,
                              BatchFolders& folders) {
    if (operation.type == OperationType::undo) {
        const JournalEntry* reversed = operation.reverses ? journal_.entry(*operation.reverses) : nullptr;
        if (!reversed || reversed->status != OperationStatus::completed) {
            throw KivoError(QStringLiteral("Operation already undone."));
        }
    }
    // The preview checked the operation in this same call; of its checks only the file's identity is
    // asked again, by the mover, right before the rename, and a file it finds changed stays where it is
    // (FileOperator::SourceChanged). A folder is made for the file only while it is still the file
    // planned, so that a file changed meanwhile leaves no new folder behind.
    if (!folders.tryOpen(operation.destination.parent())) {
        validator_.checkSourceUnchanged(operation, folders);
        ensureDirectories(operation.destination.parent(), batch, scope, folders);
    }
    // Flushed with the batch's entries when it is the batch's first record, otherwise with the next flush:
    // the entries are on stable storage before the first file moves, and should a power cut take the
    // mark, reconciliation looks at the `planned` entry as at a `started` one.
    journal_.markUnflushed(operation.id, OperationStatus::started, std::nullopt, std::nullopt);
}

void OperationExecutor::finish(const PlannedOperation& operation, BatchFolders& folders, BatchResult& result) {
    // The mover checks the file once more right before its rename, which never replaces a name and
    // reaches the folders only without links.
    operatorService_.moveWithoutReplacement(folders, operation.source, operation.destination, operation.expected);
    // Flushed with the next record (the next move's `started`, or the run's end): should the
    // process end first, reconciliation finds this move completed from the disk.
    journal_.markWithNext(operation.id, OperationStatus::completed, std::nullopt, std::nullopt);
    result.completed.push_back(operation.id);
    if (operation.reverses) {
        markUndone(*operation.reverses);
    }
}

void OperationExecutor::markUndone(const Uuid& reversed) {
    const JournalEntry* entry = journal_.entry(reversed);
    if (entry && entry->status == OperationStatus::undone && !entry->error && !entry->outcome) {
        return;
    }
    journal_.mark(reversed, OperationStatus::undone, std::nullopt, std::nullopt);
}

void OperationExecutor::ensureDirectories(const FilePath& folder, const Uuid& batch, const AccessScope& scope,
                                          BatchFolders& folders) {
    // A folder that opens for the batch is a real folder on a link-free path: the common case, once
    // per folder and batch.
    if (folders.tryOpen(folder)) {
        return;
    }
    struct stat info {};
    if (::stat(folder.nativeBytes().c_str(), &info) == 0) {
        // Something is there, possibly reached through a link: only a real folder on a link-free path will do.
        PathSafety::noSymbolicComponents(folder);
        if (namingFailures(folder.name(), [&] { return readAttributes(folder); }).kind != ItemKind::directory) {
            throw KivoError(QStringLiteral("Destination component is not a folder: ") + folder.path());
        }
        return;
    }
    if (!scope.allows(folder.parent()) || !scope.allows(folder)) {
        throw KivoError(QStringLiteral("Cannot create folders outside approved access: ") + folder.path());
    }
    ensureDirectories(folder.parent(), batch, scope, folders);

    const PlannedOperation creation{
        newUuid(), batch, folder.parent(), folder, std::nullopt, OperationType::createDirectory, std::nullopt};
    // Written with the creation's `started`, or its failure: nothing changes on disk before either.
    journal_.prepareWithNext({creation});
    try {
        // A failure here is the folder's, not the file's that needed it: the text names the folder.
        namingFailures(folder.name(), [&] { validate(creation, scope, folders); });
        journal_.mark(creation.id, OperationStatus::started, std::nullopt, std::nullopt);
        namingFailures(folder.name(), [&] {
            validate(creation, scope, folders);
            operatorService_.createDirectoryWithoutReplacement(folders, folder);
        });
        journal_.mark(creation.id, OperationStatus::completed, std::nullopt, std::nullopt);
    } catch (const std::exception& error) {
        journal_.mark(creation.id, OperationStatus::failed, errorText(error), std::nullopt);
        throw;
    }
}

void OperationExecutor::createProjectDirectory(const FilePath& folder, const AccessScope& scope) {
    const bool directlyInHome =
        std::ranges::any_of(scope.homes, [&](const FilePath& home) { return home == folder.parent(); });
    if (!directlyInHome || !PathSafety::validName(folder.name())) {
        throw KivoError(QStringLiteral("New project must be directly inside the selected project home."));
    }
    const Uuid batch = newUuid();
    BatchFolders folders;
    ensureDirectories(folder, batch, scope, folders);
    for (const Category category : CategoryRules::allCases) {
        ensureDirectories(folder.appending(json::rawValue(category)), batch, scope, folders);
    }
    journal_.flush();
}

OperationPlan OperationExecutor::undoPlan(const Uuid& batchID) const {
    const Uuid undoBatch = newUuid();
    std::vector<PlannedOperation> operations;
    const std::vector<JournalEntry>& entries = journal_.document().entries;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const PlannedOperation& done = entry->operation;
        if (done.batchID == batchID && entry->status == OperationStatus::completed && isMoveOrRename(done.type)) {
            // A move keeps the file's identity, so the undo expects the one the original expected.
            operations.push_back(PlannedOperation{newUuid(), undoBatch, done.destination, done.source, done.expected,
                                                  OperationType::undo, done.id});
        }
    }
    return OperationPlan::make(undoBatch, std::move(operations));
}

} // namespace kivo

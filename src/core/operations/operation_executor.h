#pragma once

#include "core/base/file_path.h"
#include "core/operations/access_scope.h"
#include "core/operations/file_operator.h"
#include "core/operations/operation_journal.h"
#include "core/operations/plan.h"
#include "core/operations/recovery_note.h"
#include "core/operations/safety_validator.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace kivo {

// The preview of one operation: no issue means it may run now.
struct ValidationResult {
    PlannedOperation operation;
    std::optional<QString> issue;

    bool operator==(const ValidationResult&) const = default;
};

// What a run did: completed ids in the order they completed, attempted operations that failed and
// operations never attempted, each with its description.
struct BatchResult {
    std::vector<Uuid> completed;
    std::map<Uuid, QString> failed;
    std::map<Uuid, QString> skipped;
};

// The only component that changes files on the user's behalf from a reviewed plan. Every change goes
// through the write-ahead journal it owns: all operations `planned` before the first file changes,
// `started` right before each move, `completed` or `failed` right after; a crash in between is
// settled by reconcile(). Synchronous, no lock: its owner (the engine, or one handoff publication)
// serialises the calls.
class OperationExecutor {
public:
    // The engine keeps the default validator; the handoff passes one with a stability interval of 0,
    // since it publishes files it has just written itself.
    explicit OperationExecutor(OperationJournal journal, SafetyValidator validator = {});

    // What a dry run says of an operation that would run: it is no problem, only not done.
    static inline const QString dryRunText = QStringLiteral("Mô phỏng: chưa thay đổi tệp.");

    // The journal it writes; its document's entries are the history every snapshot carries.
    const OperationJournal& journal() const { return journal_; }
    void checkpointJournal() { journal_.checkpoint(); }

    // One result per operation, in plan order. Proves the journal can still be written, writing nothing
    // that grows with its history (OperationJournal::checkWritable); touches nothing else and never throws.
    std::vector<ValidationResult> preview(const OperationPlan& plan, const AccessScope& scope);

    // Runs the plan under the journal. A failure that provably left the file in place is recorded and
    // the batch goes on; one after which the file may have moved stops the batch with "Batch stopped.
    // This operation may have completed: …" and leaves the rest for reconciliation. A journal that
    // cannot take the next record (a full disk) stops the batch too, with a text that says how many
    // files moved and that names the journal and the data folder. A dry run only previews: every
    // operation comes back in `skipped` and nothing is journaled. Once an undo has moved files back,
    // the folders their batch created go again when nothing is left in them: each removal is written
    // ahead with the plan's operations, so that one a crash cut short is finished by reconcile(). A run
    // that ends normally writes its last marks, so that memory shows them, and leaves them to be flushed
    // with the next record (OperationJournal::writeWaiting); what it costs does not depend on how long
    // the history is. The run checks each operation once, as the preview does, then right before each
    // rename only that its file is unchanged, and opens each folder once. The journal is flushed once,
    // with the batch's entries, before the first file moves; then a move costs its journal record,
    // written without a flush of its own (OperationJournal::markUnflushed), its rename and the flush of
    // its destination's folder, and little more.
    BatchResult execute(const OperationPlan& plan, const AccessScope& scope, bool dryRun = false);

    // Creates a new project folder directly inside one of the scope's project homes, with its four
    // category folders, each as a journaled folder creation of one new batch. Existing folders are kept.
    // Ends with a flush of the journal, as a run does.
    void createProjectDirectory(const FilePath& folder, const AccessScope& scope);

    // The plan that reverses the batch's completed moves and renames, newest first; empty when nothing
    // of the batch is still completed. Touches no file.
    OperationPlan undoPlan(const Uuid& batchID) const;

    // Settles every `planned` or `started` entry inside the scope once, from what the file system shows,
    // without moving, creating or deleting anything, with one exception: the folder removals of an undo
    // cut short are finished, each folder removed only while it is empty, once an undo of its batch is
    // settled as completed (the user asked for that undo, and an empty folder holds nothing to lose).
    // A `planned` entry is looked at as a `started` one is: the journal's last records can be lost
    // (a log cut short from outside, even at a record's boundary), so its status may be older than
    // what happened. Then repairs the `undone` marks of completed undos and folder removals. Returns
    // the messages for the user (RunReport): one for the moves found done, one for those the disk
    // shows never began, one for those left for review, one for those whose folders must be granted
    // again, each naming its files; then, per undo, one line for the folders removed and one for each
    // reason some stay, each counting and naming its folders. Those folder lines also go into `notes`,
    // with the undo's batch, when given; the lines of the entries it settled (found done, never begun,
    // left for review: said once, unlike a folder to grant again) go into `settled`, when given.
    QStringList reconcile(const AccessScope& scope, std::vector<RecoveryNote>* notes = nullptr,
                          QStringList* settled = nullptr);

    // What the disk shows of a plan the journal lost entirely (its records cut away with the log), as
    // its owner saved the plan before running it.
    struct DiskRecovery {
        // Each operation whose id the journal does not hold, whose source is gone and whose destination
        // holds the expected file, and that no entry already accounts for, in plan order.
        std::vector<PlannedOperation> operations;
        // The folders on their way that the lost run made, outermost first: born in the run (after the
        // plan was made and no more than moments before its first file moved, at the latest when the
        // file under them moved, or moments after its last move for a move it never made), held by no
        // entry.
        // None where the file system keeps no birth times.
        std::vector<FilePath> folders;
        // When the run moved its first file found (the earliest time a found file last changed, a
        // move's rename being such a change), never before the plan was made nor after `now`.
        Instant at;
    };
    // Reads only.
    DiskRecovery foundOnDisk(const OperationPlan& plan, const AccessScope& scope, Instant now) const;
    // Journals what foundOnDisk found under `batch`, dated when it happened: the folders as made, the
    // moves and renames as completed (an undo's reversed entry as undone), so that the history shows
    // the batch at its time and its undo moves the files back and removes those folders once empty.
    // Touches no file.
    void recordRecovered(const DiskRecovery& found, const Uuid& batch);

private:
    // The file's identity now; none when nothing readable or no plain file is there.
    static std::optional<FileIdentity> currentIdentity(const FilePath& path);
    void validate(const PlannedOperation& operation, const AccessScope& scope, BatchFolders& folders) const;
    // Why the preview refuses the operation, when it does; `destinations` holds the collision keys
    // of the operations allowed so far.
    std::optional<QString> previewIssue(const OperationPlan& plan, const PlannedOperation& operation,
                                        const AccessScope& scope, BatchFolders& folders,
                                        QSet<QString>& destinations) const;
    // preview() reading through the folders of the batch that runs it.
    std::vector<ValidationResult> preview(const OperationPlan& plan, const AccessScope& scope, BatchFolders& folders);
    // The steps of an allowed operation up to its `started` mark; an error here leaves the file untouched.
    void start(const PlannedOperation& operation, const Uuid& batch, const AccessScope& scope, BatchFolders& folders);
    // The steps from the `started` mark to the `completed` mark; after an error here the file may have
    // moved, except after FileOperator::SourceChanged.
    void finish(const PlannedOperation& operation, BatchFolders& folders, BatchResult& result);
    // Makes the folder and any missing folders above it, outermost first, each one journaled.
    void ensureDirectories(const FilePath& folder, const Uuid& batch, const AccessScope& scope, BatchFolders& folders);
    // Runs the previewed operations of one batch in order, recording each one's outcome in `result`.
    void run(const std::vector<ValidationResult>& previews, const Uuid& batch, const AccessScope& scope,
             BatchFolders& folders, BatchResult& result);
    static bool isRoot(const FilePath& folder, const AccessScope& scope);
    // The folder removals of the undos the preview allowed: one operation of the plan's batch for each
    // folder the undone batches created (a granted folder never), reversing its creation, deepest
    // first so that a folder emptied by removing the one inside it goes too.
    std::vector<PlannedOperation> folderRemovals(const OperationPlan& plan,
                                                 const std::vector<ValidationResult>& previews,
                                                 const AccessScope& scope) const;
    // Carries out the journaled removals of the folders whose batches this run's completed undos reversed.
    void removeEmptiedFolders(const std::vector<PlannedOperation>& removals, const BatchResult& result,
                              const AccessScope& scope);
    // What became of a folder an undo was to remove; why it stays, when it does.
    struct FolderRemoval {
        enum Outcome { removed, alreadyGone, kept, notNeeded } outcome;
        QString why;
    };
    // Settles one journaled folder removal: the folder goes while it is empty and an undo of its batch
    // completed (`undone`), its creation then marked `undone`; otherwise it stays and the removal is
    // failed with why. Its last marks are written with the next record.
    FolderRemoval removeCreatedFolder(const PlannedOperation& removal, const AccessScope& scope, bool undone);
    // Reconciliation's part of a folder removal a run left unsettled: finished when an undo of the
    // folder's batch is settled as completed. A folder that still holds a file the cut-short undo did
    // not move back is kept without a try, for that reason. What became of the folder: `why` is a
    // FolderRemovalTexts reason when it has one, else a whole line naming the folder.
    struct SettledRemoval {
        FolderRemoval::Outcome outcome;
        QString why;
        bool reason; // `why` is a reason to be said of several folders at once
    };
    SettledRemoval finishFolderRemoval(const PlannedOperation& removal, const AccessScope& scope);
    // Marks the reversed entry `undone` unless it already is, so that a repeated repair writes nothing.
    void markUndone(const Uuid& reversed);

    OperationJournal journal_;
    SafetyValidator validator_;
    FileOperator operatorService_;
};

} // namespace kivo

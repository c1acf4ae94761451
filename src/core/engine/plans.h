#pragma once

#include "core/engine/access_session.h"
#include "core/engine/engine_services.h"
#include "core/engine/owed_notices.h"
#include "core/engine/snapshot.h"
#include "core/operations/journal_entry.h"
#include "core/operations/operation_executor.h"
#include "core/operations/operation_journal.h"
#include "core/operations/plan.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kivo {

class EngineWorker;

// Plans and runs: plans are built and checked here, never run, and change no file or stored document;
// a reviewed plan is run here, through the operation journal ("journal.json", which only this
// service writes) that every journaled change and the history go through.
class Plans {
public:
    Plans(const EngineServices& services, EngineWorker& engine, OperationJournal journal);

    OperationPlan directRenamePlan(const FileRecord& file, const QString& name);
    OperationPlan quickMovePlan(const QString& fingerprint, const Uuid& projectID, Category category, bool suggestName,
                                const std::vector<FilePath>& reservedDestinations,
                                const std::optional<QString>& subfolder, bool groupBySubjob);
    OperationPlan cleanPlan();
    OperationPlan groupFilesInProject(const std::vector<FileRecord>& files, const QString& name,
                                      const FilePath& parentFolder);
    OperationPlan undoPlan(const Uuid& batch) const;
    OperationPlan renamePlan(const JournalEntry& entry, const QString& name);
    std::vector<ValidationResult> preview(const OperationPlan& plan);
    // The plan with each move and rename whose file changed since it was planned planned again as the
    // file is now: the identity it expects becomes the file's present one. Same ids, same paths; an
    // operation whose file cannot be read as a plain file in a granted folder stays as it was, for
    // the check to name why. A file changed moments ago is then held back by the check until it has
    // rested.
    OperationPlan asFilesAreNow(const OperationPlan& plan);
    OperationPlan keepBoth(const OperationPlan& plan, const Uuid& operationID);

    // Carries out a reviewed plan (or only checks it in a dry run) and brings everything that
    // points at files up to date with where they are now.
    Snapshot run(const OperationPlan& plan);
    // What is left of a plan once it has run, ready to run again: its operations the journal does not
    // show done (completed, or undone since), under a new batch. One the journal already holds, refused
    // or failed, gets a new id, as the journal records an id once; a quick move's choice follows it,
    // so that it still teaches once the move is made.
    OperationPlan remainder(const OperationPlan& plan);

    // Settles operations an interruption left open; answers what could not be settled, and gives what
    // a start finished on its own to `notes` (OperationExecutor::reconcile).
    QStringList reconcile(const AccessScope& scope, std::vector<RecoveryNote>* notes = nullptr) {
        return executor_.reconcile(scope, notes);
    }
    // Once, at the first call: the plans the saved session held while they waited or ran (the sorting
    // tray, the studio's inline renames, the plan sheet) whose batch the journal lost entirely get
    // back, from the disk, the moves they made and the folders made for them
    // (OperationExecutor::foundOnDisk), at the time they were made; a line for each batch recovered is
    // owed before the journal records it.
    void recoverSavedPlans(const AccessScope& scope);
    // The lines a start owes the user (OwedNotices): of journal bytes set aside (where they are, and
    // which runs may be missing from History and so cannot be undone from here), of batches recovered,
    // of an undo's folder removals finished.
    OwedNotices& owedNotices() { return owed_; }
    // Folds the journal's log into its file (OperationJournal::checkpoint).
    void checkpointJournal() { executor_.checkpointJournal(); }
    const FilePath& journalPath() const { return executor_.journal().path(); }
    // Creates a project's folder as a journaled change, so the history shows it.
    void createProjectDirectory(const FilePath& folder, const AccessScope& scope);
    void describe(Snapshot& snapshot) const;

private:
    // The journal, made to owe the notice of unread bytes it sets aside before it cuts them.
    OperationJournal tellingSetAside(OperationJournal journal);
    // The suggested destination name of a quick move into `folder`, or none to keep the placed name.
    std::optional<QString> quickMoveName(const FileRecord& file, const Project& project, Category category,
                                         const FilePath& folder, const std::vector<FilePath>& reservedDestinations,
                                         const std::optional<QString>& subfolder);
    // Quick-move choices whose operation a journal entry shows completed by an earlier run, in journal
    // order: that run's state save failed, so their learning is still owed.
    std::vector<Uuid> leftOverChoices(const QSet<Uuid>& completedNow) const;

    const EngineServices& services_;
    EngineWorker& engine_;
    OperationExecutor executor_;
    std::map<Uuid, std::pair<QString, Uuid>> quickMoveChoices_;
    OwedNotices owed_;
    bool savedPlansLookedAt_ = false;
};

} // namespace kivo

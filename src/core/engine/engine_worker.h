#pragma once

#include "core/engine/access_session.h"
#include "core/engine/application_lock.h"
#include "core/engine/duplicate_search.h"
#include "core/engine/engine_context.h"
#include "core/engine/engine_services.h"
#include "core/engine/handoff.h"
#include "core/engine/name_suggestions.h"
#include "core/engine/online_ai.h"
#include "core/engine/snapshot.h"
#include "core/engine/studio.h"
#include "core/engine/zip_cleanup.h"
#include "core/models/app_state.h"
#include "core/operations/journal_entry.h"
#include "core/operations/operation_executor.h"
#include "core/operations/operation_journal.h"
#include "core/operations/plan.h"
#include "core/persistence/local_store.h"
#include "core/studio/app_temporary_storage.h"
#include "core/studio/project_name_suggestion.h"
#include "core/studio/studio_state.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kivo {

// The one owner of the data folder: its lock, the state document and the journal, and the services
// that own the other documents (the studio, hand-overs, name suggestions, online advice and the ZIP
// clean-up), each reached through `service<…>()`. Every scan, plan, file operation and undo runs
// here, one call at a time (the engine thread serialises them), and answers with a Snapshot, a plan or
// a small value. Creating it loads the stores and does nothing else.
class EngineWorker final : public EngineContext {
public:
    // Takes the lock, loads every store and opens the journal. Throws when the data cannot be used;
    // the lock is released again then.
    explicit EngineWorker(FilePath directory, EngineServices services = {});
    ~EngineWorker();

    EngineWorker(const EngineWorker&) = delete;
    EngineWorker& operator=(const EngineWorker&) = delete;

    // One of the services, `service<Studio>()`; an engine method call names the service's method.
    template <class Service>
    Service& service();

    Snapshot snapshot(QStringList messages = {}, QStringList issues = {}) override;

    Snapshot scan();
    Snapshot addGrant(const FolderGrant& grant);
    Snapshot removeGrant(const Uuid& grantID);
    Snapshot updateSettings(Settings settings);

    // Duplicates in a project: the folder (the whole project when none) is checked and read here, and
    // the returned search does the reading of file contents wherever its caller runs it, so the engine
    // thread never waits for it. Changes no engine state and no file.
    DuplicateSearch gatherDuplicates(const Uuid& projectID, const std::optional<FilePath>& folder);
    // Both steps at once, on this thread, with the digests one after the other.
    std::vector<FileGroup> duplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                      const DuplicateFinder::Cancellation& cancellation = {});
    // Moves `remove` to the Trash once both copies are proven still byte-identical; `keep` is never
    // touched. Answers like trashFile, whose undo it shares.
    Snapshot trashDuplicate(const FileRecord& remove, const FileRecord& keep);

    // Projects, the Trash and learning. None of them looks at simulation: the Trash and a new
    // project folder act on the disk whatever it says.
    Snapshot saveProject(const Project& edited);
    Snapshot trashFile(const FileRecord& file);
    Snapshot undoLastTrash();
    Snapshot trashProject(const Project& project);
    Snapshot newProject(const QString& name, const QStringList& aliases);
    Snapshot feedback(const FileRecord& file, const Uuid& projectID, Category category,
                      const std::optional<Uuid>& rejected) override;
    Snapshot leaveAlone(const FileRecord& file);
    Snapshot ignoreCluster(const QString& token);
    Snapshot restoreIgnored();
    Snapshot resetLearning();
    Snapshot reverseFeedback(const Uuid& feedbackID);

    // A file dropped on the tile, classified at once.
    Classification dropped(const FilePath& url);

    // Online-advice candidates, the light refresh, and the private staging area.
    std::vector<FileRecord> automaticAICandidates() override;
    Snapshot refreshForAI();
    std::optional<std::vector<JournalEntry>> cleanupJournal() const;
    AppTempCleanupPlan inspectAppStorage();
    std::pair<AppTempCleanupPlan, QStringList> cleanupAppStorage(const AppTempCleanupPlan& reviewed);
    QStringList maintainTemporaryStorage();
    Snapshot releasePreviewMetadata();
    // Shows the data folder in the file manager; throws folderNotShownText when nothing could.
    void revealAppStorage() const;

    // Plans: built and checked here, never run; none of them changes a file or a stored document.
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
    OperationPlan keepBoth(const OperationPlan& plan, const Uuid& operationID);

    // Carries out a reviewed plan (or only checks it in simulation) and brings everything that
    // points at files up to date with where they are now.
    Snapshot run(const OperationPlan& plan);

    const AppState& state() const override { return state_; }
    std::optional<Project> reachableProject(const Uuid& projectID, const AccessScope& scope) const override;
    void forgetClassifications() override;
    void refreshGrants(AccessSession& session) override;
    void trashAndForget(const FilePath& file) override;
    const StudioState& studio() const { return studio_->document(); }
    const FilePath& dataDirectory() const { return dataDirectory_; }

private:
    const QList<Classification>& classifications();
    // Saves a changed copy of the state document, then adopts it and drops the cached classifications.
    void commit(AppState next);
    // Takes a file that left its folder out of every in-memory list, so the next snapshot no longer
    // shows it without a rescan.
    void forgetFile(const FilePath& path);
    Trash& trash() const;
    const AppTemporaryStorage& temporaryStorage();
    bool registerProjectFolders(const AccessScope& scope, AppState& copy);
    // The suggested destination name of a quick move into `folder`, or none to keep the placed name.
    std::optional<QString> quickMoveName(const FileRecord& file, const Project& project, Category category,
                                         const FilePath& folder, const std::vector<FilePath>& reservedDestinations,
                                         const std::optional<QString>& subfolder);
    // Quick-move choices whose operation a journal entry shows completed by an earlier run, in journal
    // order: that run's state save failed, so their learning is still owed.
    std::vector<Uuid> leftOverChoices(const QSet<Uuid>& completedNow) const;

    EngineServices services_;
    FilePath dataDirectory_;
    std::unique_ptr<ApplicationLock> lock_;

    std::unique_ptr<LocalStore<AppState>> store_;
    AppState state_;
    // Owns the journal: every journaled change and the history go through it.
    std::unique_ptr<OperationExecutor> executor_;

    std::optional<std::pair<FileRecord, FilePath>> lastTrashedFile_;
    std::map<Uuid, std::pair<QString, Uuid>> quickMoveChoices_;
    std::vector<FileRecord> files_;
    std::optional<QList<Classification>> cachedClassifications_;
    std::optional<Instant> lastTemporarySweep_;

    std::unique_ptr<AppTemporaryStorage> temporaryStorage_; // made on first use, once the data folder exists

    // Each holds what it needs of the engine, and a hand-over the studio: made after what they hold,
    // and gone before it.
    std::unique_ptr<ZipCleanup> zip_;
    std::unique_ptr<OnlineAI> ai_;
    std::unique_ptr<NameSuggestions> names_;
    std::unique_ptr<Studio> studio_;
    std::unique_ptr<Handoff> handoff_;

    // What start-up found that the first scan reports, once: a journal log copied aside.
    QStringList startupIssues_;
};

template <>
inline OnlineAI& EngineWorker::service<OnlineAI>() {
    return *ai_;
}

template <>
inline ZipCleanup& EngineWorker::service<ZipCleanup>() {
    return *zip_;
}

template <>
inline NameSuggestions& EngineWorker::service<NameSuggestions>() {
    return *names_;
}

template <>
inline Studio& EngineWorker::service<Studio>() {
    return *studio_;
}

template <>
inline Handoff& EngineWorker::service<Handoff>() {
    return *handoff_;
}

} // namespace kivo

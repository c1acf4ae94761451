#pragma once

#include "app/engine_link/cancellation_flag.h"
#include "app/engine_link/worker_thread.h"
#include "core/ai/ai_configuration.h"
#include "core/ai/ai_draft.h"
#include "core/base/file_path.h"
#include "core/engine/snapshot.h"
#include "core/models/project.h"
#include "core/models/settings.h"
#include "core/operations/journal_entry.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"
#include "core/studio/app_temp_cleanup_plan.h"
#include "core/studio/file_group.h"
#include "core/studio/folder_naming_rule.h"
#include "core/studio/project_name_suggestion.h"
#include "core/studio/studio_state.h"

#include <QByteArray>
#include <QFuture>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kivo {

// The engine as the view model reaches it: each call runs on the engine's own thread and answers
// with a future that the view model continues on the main thread. The application passes the one
// that owns the engine thread; tests pass a fake whose answers they complete when they choose.
// Every call answers the engine's value, or the text of the error it threw; a search the caller stopped
// answers cancelled.
class EngineApi {
public:
    template <class T>
    using Reply = QFuture<EngineReply<T>>;

    // Stops and joins the engine thread. Every future handed out is finished (answered or cancelled)
    // before this returns, while its owner still exists: a continuation bound to an owner that is
    // already gone is a fault of its own in Qt 6.4, so no future may outlive the engine.
    virtual ~EngineApi() = default;

    // Creates the engine for the data folder (creating the folder, taking its single-instance lock and
    // loading the stores). The error text is the engine's own message.
    virtual Reply<std::monostate> start(const FilePath& dataFolder) = 0;

    // The current state carrying the given texts; changes nothing.
    virtual Reply<Snapshot> snapshot(const QStringList& messages, const QStringList& issues) = 0;
    virtual Reply<Snapshot> scan() = 0;

    // Folders and settings.
    virtual Reply<Snapshot> addGrant(const FolderGrant& grant) = 0;
    virtual Reply<Snapshot> removeGrant(const Uuid& grantID) = 0;
    virtual Reply<Snapshot> updateSettings(const Settings& settings) = 0;

    // Projects, the Trash and learned evidence.
    virtual Reply<Snapshot> saveProject(const Project& project) = 0;
    virtual Reply<Snapshot> newProject(const QString& name, const QStringList& aliases) = 0;
    virtual Reply<Snapshot> trashProject(const Project& project) = 0;
    virtual Reply<Snapshot> trashFile(const FileRecord& file) = 0;
    virtual Reply<Snapshot> undoLastTrash() = 0;
    virtual Reply<Snapshot> resetLearning() = 0;
    virtual Reply<Snapshot> restoreIgnored() = 0;
    virtual Reply<Snapshot> reverseFeedback(const Uuid& feedbackID) = 0;

    // The studio document and the project file list it shows.
    virtual Reply<Snapshot> saveStudio(const StudioState& studio) = 0;
    virtual Reply<Snapshot> loadInventory(const Uuid& projectID) = 0;
    // A few files of a project's folder for its illustration; none when the folder is out of reach.
    virtual Reply<std::vector<FileRecord>> folderPeek(const Uuid& projectID) = 0;

    // The studio's tools: folder naming rules and the rename plans they make, smart renames, the edit of
    // one planned rename, duplicates, linked files and the handoff archive.
    virtual Reply<Snapshot> storeFolderRule(const Uuid& projectID, const FilePath& folder,
                                            const FolderNamingRule& rule) = 0;
    virtual Reply<OperationPlan> folderNamingPlan(const Uuid& projectID, const FilePath& folder,
                                                  const std::vector<FileRecord>& records,
                                                  const FolderNamingRule& rule) = 0;
    virtual Reply<OperationPlan> smartRenamePlan(const Uuid& projectID, const std::vector<FileRecord>& records) = 0;
    virtual Reply<OperationPlan> editRename(const OperationPlan& plan, const Uuid& operationID,
                                            const QString& name) = 0;
    // The byte-identical files of a project or of one of its folders. The engine thread only gathers the
    // files; the comparison runs elsewhere, so other calls are answered meanwhile. Once `cancellation`
    // is cancelled the search stops at its next check and the reply is a cancelled one.
    virtual Reply<std::vector<FileGroup>> duplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                                     std::shared_ptr<CancellationFlag> cancellation) = 0;
    virtual Reply<Snapshot> trashDuplicate(const FileRecord& remove, const FileRecord& keep) = 0;
    virtual Reply<Snapshot> openReference(const FileRecord& file) = 0;
    virtual Reply<Snapshot> createHandoff(const Uuid& projectID, const std::vector<FileRecord>& reviewed,
                                          const FolderGrant& grant) = 0;

    // The private app storage. A clean-up answers the new proposal and one line per reviewed stage.
    virtual Reply<AppTempCleanupPlan> inspectAppStorage() = 0;
    virtual Reply<std::pair<AppTempCleanupPlan, QStringList>> cleanupAppStorage(const AppTempCleanupPlan& plan) = 0;
    virtual Reply<Snapshot> releasePreviewMetadata() = 0;
    virtual Reply<std::monostate> revealAppStorage() = 0;

    // Plans: built, checked and run.
    virtual Reply<OperationPlan> directRenamePlan(const FileRecord& file, const QString& name) = 0;
    virtual Reply<OperationPlan> suggestedRename(const ProjectNameSuggestion& suggestion) = 0;
    virtual Reply<OperationPlan> renamePlan(const JournalEntry& entry, const QString& name) = 0;
    virtual Reply<OperationPlan> keepBoth(const OperationPlan& plan, const Uuid& operationID) = 0;
    virtual Reply<OperationPlan> quickMovePlan(const QString& fingerprint, const Uuid& projectID, Category category,
                                               bool suggestName, const std::vector<FilePath>& reservedDestinations,
                                               const std::optional<QString>& subfolder, bool groupBySubjob) = 0;
    virtual Reply<OperationPlan> cleanPlan() = 0;
    virtual Reply<OperationPlan> undoPlan(const Uuid& batchID) = 0;
    virtual Reply<OperationPlan> groupFilesInProject(const std::vector<FileRecord>& files, const QString& folderName,
                                                     const FilePath& parentFolder) = 0;
    virtual Reply<std::vector<ValidationResult>> preview(const OperationPlan& plan) = 0;
    virtual Reply<Snapshot> run(const OperationPlan& plan) = 0;

    // Name suggestions and the drop tile.
    virtual Reply<Snapshot> refreshNameSuggestions() = 0;
    virtual Reply<Classification> dropped(const FilePath& file) = 0;

    // One automatic ZIP clean-up pass; its outcome is the snapshot's ZIP status. Never fails.
    virtual Reply<Snapshot> checkAutomaticZipCleanup() = 0;

    // Online AI: the settings, the user's key (passed on as typed, never kept) and the records.
    virtual Reply<Snapshot> configureAI(const AIConfiguration& configuration) = 0;
    virtual Reply<Snapshot> saveAIKey(const QString& key) = 0;
    virtual Reply<Snapshot> useSessionAIKey(const QString& key) = 0;
    virtual Reply<Snapshot> forgetAIKey() = 0;
    virtual Reply<Snapshot> dismissAI(const Uuid& recordID) = 0;
    virtual Reply<Snapshot> retryAI(const Uuid& recordID) = 0;
    virtual Reply<Snapshot> acceptAIProject(const Uuid& recordID) = 0;
    virtual Reply<OperationPlan> aiRename(const Uuid& recordID, const QString& name) = 0;
    // The light refresh of the watched folders that the automatic mode runs on.
    virtual Reply<Snapshot> refreshForAI() = 0;
    // The request for `file`, prepared for the user's confirmation; `attachment` is the JPEG of an
    // export the user chose, else a preview of the file is made. Nothing leaves the machine.
    virtual Reply<AIDraft> prepareAI(const FileRecord& file, const std::optional<QByteArray>& attachment) = 0;
    // Counts, sends and settles the confirmed request; how it went is in the snapshot's records.
    virtual Reply<Snapshot> sendAI(const AIDraft& draft) = 0;
    // One automatic request, or none when the automatic mode has nothing to try now.
    virtual Reply<std::optional<Snapshot>> automaticAI() = 0;
    // Stops the preparation, sending or automatic request under way: a preview in progress ends the
    // preparation without a draft, a request on its way ends as cancelled. Answers come as usual.
    virtual void cancelAI() = 0;
};

} // namespace kivo

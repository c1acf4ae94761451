#pragma once

#include "app/engine_link/engine_api.h"
#include "app/engine_link/engine_handle.h"
#include "core/engine/engine_services.h"

#include <QThreadPool>

namespace kivo {

// The engine the application talks to: one EngineWorker on its own thread, created by `start`.
// Every call runs there in turn; before the engine has started (or when it could not) a call
// answers "The engine is not running.". Destroying the client stops every running duplicate search
// and waits for it, and stops and joins that thread; calls still queued are cancelled.
class EngineClient : public EngineApi {
public:
    explicit EngineClient(EngineServices services = {});
    ~EngineClient() override;

    Reply<std::monostate> start(const FilePath& dataFolder) override;
    Reply<Snapshot> snapshot(const QStringList& messages, const QStringList& issues) override;
    Reply<Snapshot> scan() override;
    Reply<Snapshot> addGrant(const FolderGrant& grant) override;
    Reply<Snapshot> removeGrant(const Uuid& grantID) override;
    Reply<Snapshot> updateSettings(const Settings& settings) override;
    Reply<Snapshot> saveProject(const Project& project) override;
    Reply<Snapshot> newProject(const QString& name, const QStringList& aliases) override;
    Reply<Snapshot> trashProject(const Project& project) override;
    Reply<Snapshot> trashFile(const FileRecord& file) override;
    Reply<Snapshot> undoLastTrash() override;
    Reply<Snapshot> resetLearning() override;
    Reply<Snapshot> restoreIgnored() override;
    Reply<Snapshot> reverseFeedback(const Uuid& feedbackID) override;
    Reply<Snapshot> saveStudio(const StudioState& studio) override;
    Reply<Snapshot> loadInventory(const Uuid& projectID) override;
    Reply<std::vector<FileRecord>> folderPeek(const Uuid& projectID) override;
    // The studio's tools (engine_client_studio.cpp).
    Reply<Snapshot> storeFolderRule(const Uuid& projectID, const FilePath& folder,
                                    const FolderNamingRule& rule) override;
    Reply<OperationPlan> folderNamingPlan(const Uuid& projectID, const FilePath& folder,
                                          const std::vector<FileRecord>& records, const FolderNamingRule& rule) override;
    Reply<OperationPlan> smartRenamePlan(const Uuid& projectID, const std::vector<FileRecord>& records) override;
    Reply<OperationPlan> editRename(const OperationPlan& plan, const Uuid& operationID, const QString& name) override;
    Reply<std::vector<FileGroup>> duplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                             std::shared_ptr<CancellationFlag> cancellation) override;
    Reply<Snapshot> trashDuplicate(const FileRecord& remove, const FileRecord& keep) override;
    Reply<Snapshot> openReference(const FileRecord& file) override;
    Reply<Snapshot> createHandoff(const Uuid& projectID, const std::vector<FileRecord>& reviewed,
                                  const FolderGrant& grant) override;
    Reply<AppTempCleanupPlan> inspectAppStorage() override;
    Reply<std::pair<AppTempCleanupPlan, QStringList>> cleanupAppStorage(const AppTempCleanupPlan& plan) override;
    Reply<Snapshot> releasePreviewMetadata() override;
    Reply<std::monostate> revealAppStorage() override;
    Reply<OperationPlan> directRenamePlan(const FileRecord& file, const QString& name) override;
    Reply<OperationPlan> suggestedRename(const ProjectNameSuggestion& suggestion) override;
    Reply<OperationPlan> renamePlan(const JournalEntry& entry, const QString& name) override;
    Reply<OperationPlan> keepBoth(const OperationPlan& plan, const Uuid& operationID) override;
    Reply<OperationPlan> quickMovePlan(const QString& fingerprint, const Uuid& projectID, Category category,
                                       bool suggestName, const std::vector<FilePath>& reservedDestinations,
                                       const std::optional<QString>& subfolder, bool groupBySubjob) override;
    Reply<OperationPlan> cleanPlan() override;
    Reply<OperationPlan> undoPlan(const Uuid& batchID) override;
    Reply<OperationPlan> groupFilesInProject(const std::vector<FileRecord>& files, const QString& folderName,
                                             const FilePath& parentFolder) override;
    Reply<std::vector<ValidationResult>> preview(const OperationPlan& plan) override;
    Reply<Snapshot> run(const OperationPlan& plan) override;
    Reply<Snapshot> refreshNameSuggestions() override;
    Reply<Classification> dropped(const FilePath& file) override;
    Reply<Snapshot> checkAutomaticZipCleanup() override;

private:
    EngineServices services_;
    // Set when the client goes: every duplicate search stops at its next check.
    std::shared_ptr<CancellationFlag> closing_ = std::make_shared<CancellationFlag>();
    // Where duplicate searches compare files. Declared before the engine's thread so that it goes
    // after it: a search the thread gathered before it stopped still lands here and is waited for.
    QThreadPool searches_;
    EngineHandle handle_;
};

} // namespace kivo

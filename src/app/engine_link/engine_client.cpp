#include "app/engine_link/engine_client.h"

namespace kivo {

// Arguments are copied into each call: the caller's values may be gone by the time it runs.

EngineClient::EngineClient(EngineServices services, EngineAILink ai)
    : services_(std::move(services)), ai_(std::move(ai)) {
    // Comparing the files of a large project must not crowd out the interface.
    searches_.setThreadPriority(QThread::LowPriority);
}

EngineApi::Reply<std::monostate> EngineClient::start(const FilePath& dataFolder) {
    return handle_.start(
        [folder = dataFolder, services = services_] { return std::make_unique<EngineWorker>(folder, services); });
}

EngineApi::Reply<Snapshot> EngineClient::snapshot(const QStringList& messages, const QStringList& issues) {
    return handle_.call([messages, issues](EngineWorker& engine) { return engine.snapshot(messages, issues); });
}

EngineApi::Reply<Snapshot> EngineClient::scan() {
    return handle_.call([](EngineWorker& engine) { return engine.scan(); });
}

EngineApi::Reply<Snapshot> EngineClient::addGrant(const FolderGrant& grant) {
    return handle_.call([grant](EngineWorker& engine) { return engine.addGrant(grant); });
}

EngineApi::Reply<Snapshot> EngineClient::removeGrant(const Uuid& grantID) {
    return handle_.call([grantID](EngineWorker& engine) { return engine.removeGrant(grantID); });
}

EngineApi::Reply<Snapshot> EngineClient::updateSettings(const Settings& settings) {
    return handle_.call([settings](EngineWorker& engine) { return engine.updateSettings(settings); });
}

EngineApi::Reply<Snapshot> EngineClient::saveProject(const Project& project) {
    return handle_.call([project](EngineWorker& engine) { return engine.saveProject(project); });
}

EngineApi::Reply<Snapshot> EngineClient::newProject(const QString& name, const QStringList& aliases) {
    return handle_.call([name, aliases](EngineWorker& engine) { return engine.newProject(name, aliases); });
}

EngineApi::Reply<Snapshot> EngineClient::trashProject(const Project& project) {
    return handle_.call([project](EngineWorker& engine) { return engine.trashProject(project); });
}

EngineApi::Reply<Snapshot> EngineClient::trashFile(const FileRecord& file) {
    return handle_.call([file](EngineWorker& engine) { return engine.trashFile(file); });
}

EngineApi::Reply<Snapshot> EngineClient::undoLastTrash() {
    return handle_.call([](EngineWorker& engine) { return engine.undoLastTrash(); });
}

EngineApi::Reply<Snapshot> EngineClient::resetLearning() {
    return handle_.call([](EngineWorker& engine) { return engine.resetLearning(); });
}

EngineApi::Reply<Snapshot> EngineClient::restoreIgnored() {
    return handle_.call([](EngineWorker& engine) { return engine.restoreIgnored(); });
}

EngineApi::Reply<Snapshot> EngineClient::reverseFeedback(const Uuid& feedbackID) {
    return handle_.call([feedbackID](EngineWorker& engine) { return engine.reverseFeedback(feedbackID); });
}

EngineApi::Reply<Snapshot> EngineClient::saveStudio(const StudioState& studio) {
    return handle_.call([studio](EngineWorker& engine) { return engine.saveStudio(studio); });
}

EngineApi::Reply<Snapshot> EngineClient::loadInventory(const Uuid& projectID) {
    return handle_.call([projectID](EngineWorker& engine) { return engine.loadInventory(projectID); });
}

EngineApi::Reply<std::vector<FileRecord>> EngineClient::folderPeek(const Uuid& projectID) {
    return handle_.call([projectID](EngineWorker& engine) { return engine.folderPeek(projectID); });
}

EngineApi::Reply<AppTempCleanupPlan> EngineClient::inspectAppStorage() {
    return handle_.call([](EngineWorker& engine) { return engine.inspectAppStorage(); });
}

EngineApi::Reply<std::pair<AppTempCleanupPlan, QStringList>>
EngineClient::cleanupAppStorage(const AppTempCleanupPlan& plan) {
    return handle_.call([plan](EngineWorker& engine) { return engine.cleanupAppStorage(plan); });
}

EngineApi::Reply<Snapshot> EngineClient::releasePreviewMetadata() {
    return handle_.call([](EngineWorker& engine) { return engine.releasePreviewMetadata(); });
}

EngineApi::Reply<std::monostate> EngineClient::revealAppStorage() {
    return handle_.call([](EngineWorker& engine) { engine.revealAppStorage(); });
}

EngineApi::Reply<OperationPlan> EngineClient::directRenamePlan(const FileRecord& file, const QString& name) {
    return handle_.call([file, name](EngineWorker& engine) { return engine.directRenamePlan(file, name); });
}

EngineApi::Reply<OperationPlan> EngineClient::suggestedRename(const ProjectNameSuggestion& suggestion) {
    return handle_.call([suggestion](EngineWorker& engine) { return engine.suggestedRename(suggestion); });
}

EngineApi::Reply<OperationPlan> EngineClient::renamePlan(const JournalEntry& entry, const QString& name) {
    return handle_.call([entry, name](EngineWorker& engine) { return engine.renamePlan(entry, name); });
}

EngineApi::Reply<OperationPlan> EngineClient::keepBoth(const OperationPlan& plan, const Uuid& operationID) {
    return handle_.call([plan, operationID](EngineWorker& engine) { return engine.keepBoth(plan, operationID); });
}

EngineApi::Reply<OperationPlan> EngineClient::quickMovePlan(const QString& fingerprint, const Uuid& projectID,
                                                            Category category, bool suggestName,
                                                            const std::vector<FilePath>& reservedDestinations,
                                                            const std::optional<QString>& subfolder,
                                                            bool groupBySubjob) {
    return handle_.call([=](EngineWorker& engine) {
        return engine.quickMovePlan(fingerprint, projectID, category, suggestName, reservedDestinations, subfolder,
                                    groupBySubjob);
    });
}

EngineApi::Reply<OperationPlan> EngineClient::cleanPlan() {
    return handle_.call([](EngineWorker& engine) { return engine.cleanPlan(); });
}

EngineApi::Reply<OperationPlan> EngineClient::undoPlan(const Uuid& batchID) {
    return handle_.call([batchID](EngineWorker& engine) { return engine.undoPlan(batchID); });
}

EngineApi::Reply<OperationPlan> EngineClient::groupFilesInProject(const std::vector<FileRecord>& files,
                                                                  const QString& folderName,
                                                                  const FilePath& parentFolder) {
    return handle_.call([files, folderName, parentFolder](EngineWorker& engine) {
        return engine.groupFilesInProject(files, folderName, parentFolder);
    });
}

EngineApi::Reply<std::vector<ValidationResult>> EngineClient::preview(const OperationPlan& plan) {
    return handle_.call([plan](EngineWorker& engine) { return engine.preview(plan); });
}

EngineApi::Reply<Snapshot> EngineClient::run(const OperationPlan& plan) {
    return handle_.call([plan](EngineWorker& engine) { return engine.run(plan); });
}

EngineApi::Reply<Snapshot> EngineClient::refreshNameSuggestions() {
    return handle_.call([](EngineWorker& engine) { return engine.refreshNameSuggestions(); });
}

EngineApi::Reply<Classification> EngineClient::dropped(const FilePath& file) {
    return handle_.call([file](EngineWorker& engine) { return engine.dropped(file); });
}

EngineApi::Reply<Snapshot> EngineClient::checkAutomaticZipCleanup() {
    return handle_.call([](EngineWorker& engine) { return engine.checkAutomaticZipCleanup(); });
}

} // namespace kivo

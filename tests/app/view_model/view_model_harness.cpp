#include "view_model_harness.h"

#include <QCoreApplication>
#include <QDateTime>

namespace kivo::testing {

void EngineScript::startSucceeds() {
    makeFolder(*startedWith);
    start.addResult(EngineReply<std::monostate>{std::monostate{}, {}});
    start.finish();
}

void EngineScript::startFails(const QString& message) {
    start.addResult(EngineReply<std::monostate>{std::nullopt, message});
    start.finish();
}

KivoViewModel::SnapshotCall EngineScript::pendingCall() {
    return [this](EngineApi&) { return record<Snapshot>(QStringLiteral("pending")); };
}

void EngineScript::refuse(size_t call, const QString& message) {
    // Copied first: the view model continues inside the call and may record more calls meanwhile.
    const auto refuseCall = calls.at(call).refuse;
    refuseCall(message);
}

QStringList EngineScript::methods() const {
    QStringList names;
    for (const FakeCall& call : calls) {
        names.append(call.method);
    }
    return names;
}

void EngineScript::settle() {
    if (startedWith && !start.future().isFinished()) {
        start.future().cancel();
        start.finish();
    }
    // By index: cancelling lets nothing continue, but the list must not be walked while it could grow.
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto cancel = calls[i].cancel;
        cancel();
    }
}

EngineApi::Reply<std::monostate> FakeEngine::start(const FilePath& dataFolder) {
    script_->startedWith = dataFolder;
    script_->start.start();
    return script_->start.future();
}

EngineApi::Reply<Snapshot> FakeEngine::snapshot(const QStringList& messages, const QStringList& issues) {
    return script_->record<Snapshot>(QStringLiteral("snapshot"), std::pair{messages, issues});
}

EngineApi::Reply<Snapshot> FakeEngine::scan() {
    return script_->record<Snapshot>(QStringLiteral("scan"));
}

EngineApi::Reply<Snapshot> FakeEngine::addGrant(const FolderGrant& grant) {
    return script_->record<Snapshot>(QStringLiteral("addGrant"), grant);
}

EngineApi::Reply<Snapshot> FakeEngine::removeGrant(const Uuid& grantID) {
    return script_->record<Snapshot>(QStringLiteral("removeGrant"), grantID);
}

EngineApi::Reply<Snapshot> FakeEngine::updateSettings(const Settings& settings) {
    return script_->record<Snapshot>(QStringLiteral("updateSettings"), settings);
}

EngineApi::Reply<Snapshot> FakeEngine::saveProject(const Project& project) {
    return script_->record<Snapshot>(QStringLiteral("saveProject"), project);
}

EngineApi::Reply<Snapshot> FakeEngine::newProject(const QString& name, const QStringList& aliases) {
    return script_->record<Snapshot>(QStringLiteral("newProject"), std::pair{name, aliases});
}

EngineApi::Reply<Snapshot> FakeEngine::trashProject(const Project& project) {
    return script_->record<Snapshot>(QStringLiteral("trashProject"), project);
}

EngineApi::Reply<Snapshot> FakeEngine::trashFile(const FileRecord& file) {
    return script_->record<Snapshot>(QStringLiteral("trashFile"), file);
}

EngineApi::Reply<Snapshot> FakeEngine::undoLastTrash() {
    return script_->record<Snapshot>(QStringLiteral("undoLastTrash"));
}

EngineApi::Reply<Snapshot> FakeEngine::resetLearning() {
    return script_->record<Snapshot>(QStringLiteral("resetLearning"));
}

EngineApi::Reply<Snapshot> FakeEngine::restoreIgnored() {
    return script_->record<Snapshot>(QStringLiteral("restoreIgnored"));
}

EngineApi::Reply<Snapshot> FakeEngine::reverseFeedback(const Uuid& feedbackID) {
    return script_->record<Snapshot>(QStringLiteral("reverseFeedback"), feedbackID);
}

EngineApi::Reply<Snapshot> FakeEngine::saveStudio(const StudioState& studio) {
    return script_->record<Snapshot>(QStringLiteral("saveStudio"), studio);
}

EngineApi::Reply<Snapshot> FakeEngine::loadInventory(const Uuid& projectID) {
    return script_->record<Snapshot>(QStringLiteral("loadInventory"), projectID);
}

EngineApi::Reply<std::vector<FileRecord>> FakeEngine::folderPeek(const Uuid& projectID) {
    return script_->record<std::vector<FileRecord>>(QStringLiteral("folderPeek"), projectID);
}

EngineApi::Reply<Snapshot> FakeEngine::storeFolderRule(const Uuid& projectID, const FilePath& folder,
                                                       const FolderNamingRule& rule) {
    return script_->record<Snapshot>(QStringLiteral("storeFolderRule"), std::tuple{projectID, folder, rule});
}

EngineApi::Reply<OperationPlan> FakeEngine::folderNamingPlan(const Uuid& projectID, const FilePath& folder,
                                                             const std::vector<FileRecord>& records,
                                                             const FolderNamingRule& rule) {
    return script_->record<OperationPlan>(QStringLiteral("folderNamingPlan"),
                                          std::tuple{projectID, folder, records, rule});
}

EngineApi::Reply<OperationPlan> FakeEngine::smartRenamePlan(const Uuid& projectID,
                                                            const std::vector<FileRecord>& records) {
    return script_->record<OperationPlan>(QStringLiteral("smartRenamePlan"), std::tuple{projectID, records});
}

EngineApi::Reply<OperationPlan> FakeEngine::editRename(const OperationPlan& plan, const Uuid& operationID,
                                                       const QString& name) {
    return script_->record<OperationPlan>(QStringLiteral("editRename"), std::tuple{plan, operationID, name});
}

EngineApi::Reply<std::vector<FileGroup>> FakeEngine::duplicates(const Uuid& projectID,
                                                                const std::optional<FilePath>& folder,
                                                                std::shared_ptr<CancellationFlag> cancellation) {
    return script_->record<std::vector<FileGroup>>(QStringLiteral("duplicates"),
                                                   std::tuple{projectID, folder, cancellation});
}

EngineApi::Reply<Snapshot> FakeEngine::trashDuplicate(const FileRecord& remove, const FileRecord& keep) {
    return script_->record<Snapshot>(QStringLiteral("trashDuplicate"), std::tuple{remove, keep});
}

EngineApi::Reply<Snapshot> FakeEngine::openReference(const FileRecord& file) {
    return script_->record<Snapshot>(QStringLiteral("openReference"), file);
}

EngineApi::Reply<Snapshot> FakeEngine::createHandoff(const Uuid& projectID, const std::vector<FileRecord>& reviewed,
                                                     const FolderGrant& grant) {
    return script_->record<Snapshot>(QStringLiteral("createHandoff"), std::tuple{projectID, reviewed, grant});
}

EngineApi::Reply<AppTempCleanupPlan> FakeEngine::inspectAppStorage() {
    return script_->record<AppTempCleanupPlan>(QStringLiteral("inspectAppStorage"));
}

EngineApi::Reply<std::pair<AppTempCleanupPlan, QStringList>>
FakeEngine::cleanupAppStorage(const AppTempCleanupPlan& plan) {
    return script_->record<std::pair<AppTempCleanupPlan, QStringList>>(QStringLiteral("cleanupAppStorage"), plan);
}

EngineApi::Reply<Snapshot> FakeEngine::releasePreviewMetadata() {
    return script_->record<Snapshot>(QStringLiteral("releasePreviewMetadata"));
}

EngineApi::Reply<std::monostate> FakeEngine::revealAppStorage() {
    return script_->record<std::monostate>(QStringLiteral("revealAppStorage"));
}

EngineApi::Reply<OperationPlan> FakeEngine::directRenamePlan(const FileRecord& file, const QString& name) {
    return script_->record<OperationPlan>(QStringLiteral("directRenamePlan"), std::pair{file, name});
}

EngineApi::Reply<OperationPlan> FakeEngine::suggestedRename(const ProjectNameSuggestion& suggestion) {
    return script_->record<OperationPlan>(QStringLiteral("suggestedRename"), suggestion);
}

EngineApi::Reply<OperationPlan> FakeEngine::renamePlan(const JournalEntry& entry, const QString& name) {
    return script_->record<OperationPlan>(QStringLiteral("renamePlan"), std::pair{entry, name});
}

EngineApi::Reply<OperationPlan> FakeEngine::keepBoth(const OperationPlan& plan, const Uuid& operationID) {
    return script_->record<OperationPlan>(QStringLiteral("keepBoth"), std::pair{plan, operationID});
}

EngineApi::Reply<OperationPlan> FakeEngine::quickMovePlan(const QString& fingerprint, const Uuid& projectID,
                                                          Category category, bool suggestName,
                                                          const std::vector<FilePath>& reservedDestinations,
                                                          const std::optional<QString>& subfolder, bool groupBySubjob) {
    return script_->record<OperationPlan>(QStringLiteral("quickMovePlan"),
                                          QuickMoveArguments{fingerprint, projectID, category, suggestName,
                                                             reservedDestinations, subfolder, groupBySubjob});
}

EngineApi::Reply<OperationPlan> FakeEngine::cleanPlan() {
    return script_->record<OperationPlan>(QStringLiteral("cleanPlan"));
}

EngineApi::Reply<OperationPlan> FakeEngine::undoPlan(const Uuid& batchID) {
    return script_->record<OperationPlan>(QStringLiteral("undoPlan"), batchID);
}

EngineApi::Reply<OperationPlan> FakeEngine::groupFilesInProject(const std::vector<FileRecord>& files,
                                                                const QString& folderName,
                                                                const FilePath& parentFolder) {
    return script_->record<OperationPlan>(QStringLiteral("groupFilesInProject"),
                                          GroupArguments{files, folderName, parentFolder});
}

EngineApi::Reply<std::vector<ValidationResult>> FakeEngine::preview(const OperationPlan& plan) {
    return script_->record<std::vector<ValidationResult>>(QStringLiteral("preview"), plan);
}

EngineApi::Reply<Snapshot> FakeEngine::run(const OperationPlan& plan) {
    return script_->record<Snapshot>(QStringLiteral("run"), plan);
}

EngineApi::Reply<Snapshot> FakeEngine::refreshNameSuggestions() {
    return script_->record<Snapshot>(QStringLiteral("refreshNameSuggestions"));
}

EngineApi::Reply<Classification> FakeEngine::dropped(const FilePath& file) {
    return script_->record<Classification>(QStringLiteral("dropped"), file);
}

EngineApi::Reply<Snapshot> FakeEngine::checkAutomaticZipCleanup() {
    return script_->record<Snapshot>(QStringLiteral("checkAutomaticZipCleanup"));
}

EngineApi::Reply<Snapshot> FakeEngine::configureAI(const AIConfiguration& configuration) {
    return script_->record<Snapshot>(QStringLiteral("configureAI"), configuration);
}

EngineApi::Reply<Snapshot> FakeEngine::saveAIKey(const QString& key) {
    return script_->record<Snapshot>(QStringLiteral("saveAIKey"), key);
}

EngineApi::Reply<Snapshot> FakeEngine::useSessionAIKey(const QString& key) {
    return script_->record<Snapshot>(QStringLiteral("useSessionAIKey"), key);
}

EngineApi::Reply<Snapshot> FakeEngine::forgetAIKey() {
    return script_->record<Snapshot>(QStringLiteral("forgetAIKey"));
}

EngineApi::Reply<Snapshot> FakeEngine::dismissAI(const Uuid& recordID) {
    return script_->record<Snapshot>(QStringLiteral("dismissAI"), recordID);
}

EngineApi::Reply<Snapshot> FakeEngine::retryAI(const Uuid& recordID) {
    return script_->record<Snapshot>(QStringLiteral("retryAI"), recordID);
}

EngineApi::Reply<Snapshot> FakeEngine::acceptAIProject(const Uuid& recordID) {
    return script_->record<Snapshot>(QStringLiteral("acceptAIProject"), recordID);
}

EngineApi::Reply<OperationPlan> FakeEngine::aiRename(const Uuid& recordID, const QString& name) {
    return script_->record<OperationPlan>(QStringLiteral("aiRename"), std::pair{recordID, name});
}

EngineApi::Reply<Snapshot> FakeEngine::refreshForAI() {
    return script_->record<Snapshot>(QStringLiteral("refreshForAI"));
}

EngineApi::Reply<AIDraft> FakeEngine::prepareAI(const FileRecord& file, const std::optional<QByteArray>& attachment) {
    return script_->record<AIDraft>(QStringLiteral("prepareAI"), std::pair{file, attachment});
}

EngineApi::Reply<Snapshot> FakeEngine::sendAI(const AIDraft& draft) {
    return script_->record<Snapshot>(QStringLiteral("sendAI"), draft);
}

EngineApi::Reply<std::optional<Snapshot>> FakeEngine::automaticAI() {
    return script_->record<std::optional<Snapshot>>(QStringLiteral("automaticAI"));
}

Instant localTime(int year, int month, int day, int hour, int minute) {
    return Instant::fromUnixSeconds(
        static_cast<double>(QDateTime(QDate(year, month, day), QTime(hour, minute)).toSecsSinceEpoch()));
}

JournalEntry journalEntry(const PlannedOperation& operation, OperationStatus status,
                          std::optional<OperationOutcome> outcome) {
    return JournalEntry{operation, Instant{100}, status, std::nullopt, outcome};
}

PlannedOperation plannedOperation(OperationType type, const QString& destination, const Uuid& batch) {
    const FilePath target = FilePath::absolute(destination);
    return PlannedOperation{newUuid(),
                            batch,
                            target.parent().appending(QStringLiteral("source.png")),
                            target,
                            FileIdentity{1, 2, 3, Instant{4}},
                            type,
                            std::nullopt};
}

PlannedOperation renameTo(const QString& destination) {
    return plannedOperation(OperationType::rename, destination);
}

Snapshot withMessages(QStringList messages) {
    Snapshot snapshot;
    snapshot.messages = std::move(messages);
    return snapshot;
}

Snapshot liveRun(std::vector<JournalEntry> history) {
    Snapshot snapshot;
    snapshot.state.settings.dryRun = false;
    snapshot.history = std::move(history);
    return snapshot;
}

Snapshot completedRun(const std::vector<PlannedOperation>& operations) {
    Snapshot snapshot = liveRun();
    for (const PlannedOperation& operation : operations) {
        snapshot.history.push_back(journalEntry(operation, OperationStatus::completed));
    }
    return snapshot;
}

Snapshot runOutcome(const OperationPlan& plan, const std::vector<size_t>& completed, bool dryRun, QStringList issues) {
    Snapshot snapshot = liveRun();
    snapshot.state.settings.dryRun = dryRun;
    snapshot.issues = std::move(issues);
    for (size_t index : completed) {
        snapshot.history.push_back(journalEntry(plan.operations.at(index), OperationStatus::completed));
    }
    return snapshot;
}

PlannedOperation fileOperation(OperationType type, const QString& source, const QString& destination) {
    return PlannedOperation{newUuid(),
                            newUuid(),
                            FilePath::absolute(source),
                            FilePath::absolute(destination),
                            FileIdentity{1, 2, 3, Instant{4}},
                            type,
                            type == OperationType::undo ? std::optional(newUuid()) : std::nullopt};
}

PlannedOperation fileMove(const QString& source, const QString& destination) {
    return fileOperation(OperationType::move, source, destination);
}

PlannedOperation fileRename(const QString& source, const QString& destination) {
    return fileOperation(OperationType::rename, source, destination);
}

OperationPlan planOf(std::vector<PlannedOperation> operations) {
    const Uuid id = newUuid();
    for (PlannedOperation& operation : operations) {
        operation.batchID = id;
    }
    return OperationPlan{id, Instant{1000}, std::move(operations)};
}

std::vector<QString> destinations(const OperationPlan& plan) {
    std::vector<QString> paths;
    for (const PlannedOperation& operation : plan.operations) {
        paths.push_back(operation.destination.path());
    }
    return paths;
}

std::vector<ValidationResult> passing(const OperationPlan& plan) {
    std::vector<ValidationResult> results;
    for (const PlannedOperation& operation : plan.operations) {
        results.push_back(ValidationResult{operation, std::nullopt});
    }
    return results;
}

std::vector<ValidationResult> blocking(const OperationPlan& plan, size_t index, const QString& issue) {
    std::vector<ValidationResult> results = passing(plan);
    results.at(index).issue = issue;
    return results;
}

std::unique_ptr<KivoViewModel> ViewModelTest::make() {
    // Each view model gets an engine of its own.
    script = std::make_shared<EngineScript>();
    KivoViewModelEnvironment environment;
    environment.engine = std::make_unique<FakeEngine>(script);
    environment.dataFolder = [folder = dataFolder] { return folder; };
    environment.now = [this] { return now; };
    environment.loopPeriods = loopPeriods;
    environment.folderMetadata = folderMetadata;
    environment.textRecognizer = textRecognizer;
    environment.folderChooser =
        std::make_unique<ScriptedChooser>([this](const FolderPanel& shown) { return panel(shown); });
    environment.imageChooser =
        std::make_unique<ScriptedImageChooser>([this](const ImagePanel& shown) { return imagePanel(shown); });
    return std::make_unique<KivoViewModel>(std::move(environment));
}

std::unique_ptr<KivoViewModel> ViewModelTest::started() {
    auto viewModel = make();
    script->startSucceeds();
    QCoreApplication::processEvents();
    return viewModel;
}

} // namespace kivo::testing

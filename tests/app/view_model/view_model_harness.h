#pragma once

#include "app/engine_link/engine_api.h"
#include "app/view_model/kivo_view_model.h"
#include "core/engine/snapshot.h"

#include "support/scripted_chooser.h"
#include "support/temp_dir.h"

#include <QPromise>
#include <QStringList>

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <typeindex>
#include <vector>

namespace kivo::testing {

// One call the view model made of the fake engine: its name, its arguments and the answer it waits for.
struct FakeCall {
    QString method;
    // The one argument itself; several as the record of that call (QuickMoveArguments …); none empty.
    std::any arguments;
    std::type_index answerType;
    std::shared_ptr<void> promise; // QPromise<EngineReply<answerType>>
    std::function<void(const QString&)> refuse;
    std::function<void()> cancel; // unless answered
};

struct QuickMoveArguments {
    QString fingerprint;
    Uuid projectID;
    Category category;
    bool suggestName;
    std::vector<FilePath> reservedDestinations;
    std::optional<QString> subfolder;
    bool groupBySubjob;
};

struct GroupArguments {
    std::vector<FileRecord> files;
    QString folderName;
    FilePath parentFolder;
};

// What a test holds of its fake engine: the start and every call stay open until the test answers
// them, and the script outlives the view model, so a test can answer after the view model has gone.
// The calls are kept in the order they were made.
struct EngineScript {
    std::optional<FilePath> startedWith;
    QPromise<EngineReply<std::monostate>> start;
    std::vector<FakeCall> calls;
    bool engineGone = false;
    // How often the view model asked the engine to stop its online-AI work.
    int aiCancels = 0;

    // The engine creates its data folder, as the real one does.
    void startSucceeds();
    void startFails(const QString& message);

    // A view-model action whose answer waits for answer()/refuse(); recorded as "pending".
    KivoViewModel::SnapshotCall pendingCall();

    template <class T>
    QFuture<EngineReply<T>> record(QString method, std::any arguments = {}) {
        auto promise = std::make_shared<QPromise<EngineReply<T>>>();
        promise->start();
        calls.push_back(FakeCall{std::move(method), std::move(arguments), typeid(T), promise,
                                 [promise](const QString& message) {
                                     promise->addResult(EngineReply<T>{std::nullopt, message});
                                     promise->finish();
                                 },
                                 [promise] {
                                     if (!promise->future().isFinished()) {
                                         promise->future().cancel();
                                         promise->finish();
                                     }
                                 }});
        return promise->future();
    }

    // Answers one call; the view model continues at once, so later calls may be recorded meanwhile.
    template <class T>
    void answer(size_t call, T value) {
        reply(call, EngineReply<T>{std::move(value), {}});
    }
    // Answers that the call stopped because its caller asked it to.
    template <class T>
    void answerCancelled(size_t call) {
        reply(call, EngineReply<T>{std::nullopt, {}, true});
    }
    template <class T>
    void reply(size_t call, EngineReply<T> reply) {
        const FakeCall& made = calls.at(call);
        if (made.answerType != std::type_index(typeid(T))) {
            ADD_FAILURE() << "call " << call << " (" << made.method.toStdString() << ") answers another type";
            return;
        }
        const auto promise = std::static_pointer_cast<QPromise<EngineReply<T>>>(made.promise);
        promise->addResult(std::move(reply));
        promise->finish();
    }
    void refuse(size_t call, const QString& message);

    // The arguments a call was made with, as recorded.
    template <class A>
    const A& arguments(size_t call) const {
        const A* recorded = std::any_cast<A>(&calls.at(call).arguments);
        if (!recorded) {
            throw std::logic_error("the call recorded other arguments");
        }
        return *recorded;
    }
    // The methods called, in order.
    QStringList methods() const;

    // What the engine does when it goes: every answer it still owes is cancelled.
    void settle();
};

class FakeEngine : public EngineApi {
public:
    explicit FakeEngine(std::shared_ptr<EngineScript> script) : script_(std::move(script)) {}
    ~FakeEngine() override {
        script_->settle();
        script_->engineGone = true;
    }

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
    // The studio's tools record their arguments as a tuple, in order.
    Reply<Snapshot> storeFolderRule(const Uuid& projectID, const FilePath& folder,
                                    const FolderNamingRule& rule) override;
    Reply<OperationPlan> folderNamingPlan(const Uuid& projectID, const FilePath& folder,
                                          const std::vector<FileRecord>& records,
                                          const FolderNamingRule& rule) override;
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
    Reply<Snapshot> configureAI(const AIConfiguration& configuration) override;
    Reply<Snapshot> saveAIKey(const QString& key) override;
    Reply<Snapshot> useSessionAIKey(const QString& key) override;
    Reply<Snapshot> forgetAIKey() override;
    Reply<Snapshot> dismissAI(const Uuid& recordID) override;
    Reply<Snapshot> retryAI(const Uuid& recordID) override;
    Reply<Snapshot> acceptAIProject(const Uuid& recordID) override;
    Reply<OperationPlan> aiRename(const Uuid& recordID, const QString& name) override;
    Reply<Snapshot> refreshForAI() override;
    Reply<AIDraft> prepareAI(const FileRecord& file, const std::optional<QByteArray>& attachment) override;
    Reply<Snapshot> sendAI(const AIDraft& draft) override;
    Reply<std::optional<Snapshot>> automaticAI() override;
    void cancelAI() override { ++script_->aiCancels; }

private:
    std::shared_ptr<EngineScript> script_;
};

// A moment in the local time zone, where the calendar of the UI session counts days.
Instant localTime(int year, int month, int day, int hour, int minute);

// One journal entry for a planned operation.
JournalEntry journalEntry(const PlannedOperation& operation, OperationStatus status,
                          std::optional<OperationOutcome> outcome = std::nullopt);
PlannedOperation plannedOperation(OperationType type, const QString& destination, const Uuid& batch = newUuid());
// The same for a rename.
PlannedOperation renameTo(const QString& destination);

Snapshot withMessages(QStringList messages);
// Real runs show feedback; new documents start in simulation mode.
Snapshot liveRun(std::vector<JournalEntry> history = {});
// The same with the journal recording each operation as completed.
Snapshot completedRun(const std::vector<PlannedOperation>& operations);
// What a run of `plan` answers: the operations at `completed` are journaled as completed, the others
// are only named by the issues.
Snapshot runOutcome(const OperationPlan& plan, const std::vector<size_t>& completed, bool dryRun, QStringList issues);

// One operation on one file, and the common case, a move; the plan's operations all carry its id as
// their batch.
PlannedOperation fileOperation(OperationType type, const QString& source, const QString& destination);
PlannedOperation fileMove(const QString& source, const QString& destination);
PlannedOperation fileRename(const QString& source, const QString& destination);
OperationPlan planOf(std::vector<PlannedOperation> operations);
// The destination paths of a plan's operations, in order.
std::vector<QString> destinations(const OperationPlan& plan);
// Previews: every operation may run, or one is blocked by `issue`.
std::vector<ValidationResult> passing(const OperationPlan& plan);
std::vector<ValidationResult> blocking(const OperationPlan& plan, size_t index, const QString& issue);

// A view model on a fake engine, a scripted folder panel, a temporary data folder and a fixed clock
// (10 May 2024, noon).
class ViewModelTest : public ::testing::Test {
protected:
    // The engine's start stays open until the test answers it; `script` is the new engine's.
    std::unique_ptr<KivoViewModel> make();
    // The engine runs and the session has been restored.
    std::unique_ptr<KivoViewModel> started();

    FilePath sessionFile() const { return dataFolder.appending(QStringLiteral("workspace.json")); }

    TempDir temp;
    FilePath dataFolder = temp / QStringLiteral("Kivo");
    std::shared_ptr<EngineScript> script = std::make_shared<EngineScript>();
    Instant now = localTime(2024, 5, 10, 12, 0);
    LoopPeriods loopPeriods;
    // What the folder panel does when shown; cancelled unless a test says otherwise.
    std::function<std::optional<FilePath>(const FolderPanel&)> panel = [](const FolderPanel&) { return std::nullopt; };
    // The folder labels and icons the view model styles; none unless a test gives one.
    std::shared_ptr<FolderMetadata> folderMetadata;
    // What reads pictures for the rename editors; none unless a test gives one.
    std::shared_ptr<TextRecognizer> textRecognizer;
    // What the image panel does when shown; cancelled unless a test says otherwise.
    std::function<std::optional<FilePath>(const ImagePanel&)> imagePanel = [](const ImagePanel&) {
        return std::nullopt;
    };
};

} // namespace kivo::testing

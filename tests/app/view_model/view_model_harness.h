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
#include <vector>

namespace kivo::testing {

// The arguments of a quick move and of grouping files, as the tests read them.
struct QuickMoveArguments {
    using Recorded = std::tuple<QString, Uuid, Category, bool, std::vector<FilePath>, std::optional<QString>, bool>;
    QString fingerprint;
    Uuid projectID;
    Category category;
    bool suggestName;
    std::vector<FilePath> reservedDestinations;
    std::optional<QString> subfolder;
    bool groupBySubjob;
};

struct GroupArguments {
    using Recorded = std::tuple<std::vector<FileRecord>, QString, FilePath>;
    std::vector<FileRecord> files;
    QString folderName;
    FilePath parentFolder;
};

template <class T>
struct IsPair : std::false_type {};
template <class First, class Second>
struct IsPair<std::pair<First, Second>> : std::true_type {};

// What a test holds of its fake engine: the start and every call stay open until the test answers
// them, and the script outlives the view model, so a test can answer after the view model has gone.
// The calls are kept in the order they were made.
struct EngineScript {
    std::optional<FilePath> startedWith;
    QPromise<EngineReply<std::monostate>> start;
    std::vector<EngineCall> calls;
    bool engineGone = false;
    // How often the view model asked the engine to stop its online-AI work.
    int aiCancels = 0;
    // What the last online-AI request sent or tried automatically tells the view model once it is
    // counted.
    EngineApi::AICounted aiCounted;

    // The engine creates its data folder, as the real one does.
    void startSucceeds();
    void startFails(const QString& message);

    // A view-model action whose answer waits for answer()/refuse(); recorded as "pending".
    ActionRunner::SnapshotCall pendingCall();

    // A call the engine has no one method for, recorded like the others.
    template <class T>
    QFuture<EngineReply<T>> record(QString method, std::any arguments = {}) {
        auto [call, answer] = EngineCall::unanswered<T>(std::move(method), std::move(arguments));
        calls.push_back(std::move(call));
        return answer;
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
    void reply(size_t call, const EngineReply<T>& reply) {
        // Copied first: the view model continues inside the answer and may record more calls meanwhile.
        const EngineCall made = calls.at(call);
        if (!made.answer(reply)) {
            ADD_FAILURE() << "call " << call << " (" << made.method().toStdString() << ") answers another type";
        }
    }
    void refuse(size_t call, const QString& message);

    // The arguments a call was made with, as recorded.
    // The arguments a call was made with: one as itself, several as a tuple of the method's parameter
    // types, which a test may read as a pair or as a record with `Recorded` naming that tuple.
    template <class A>
    A arguments(size_t call) const {
        if constexpr (IsPair<A>::value) {
            return std::make_from_tuple<A>(recorded<std::tuple<typename A::first_type, typename A::second_type>>(call));
        } else if constexpr (requires { typename A::Recorded; }) {
            return std::make_from_tuple<A>(recorded<typename A::Recorded>(call));
        } else {
            return recorded<A>(call);
        }
    }
    // The methods called, in order.
    QStringList methods() const;

    // What the engine does when it goes: every answer it still owes is cancelled.
    void settle();

private:
    template <class A>
    A recorded(size_t call) const {
        const std::any held = calls.at(call).arguments();
        const A* found = std::any_cast<A>(&held);
        if (!found) {
            throw std::logic_error("the call recorded other arguments");
        }
        return *found;
    }
};

class FakeEngine : public EngineApi {
public:
    explicit FakeEngine(std::shared_ptr<EngineScript> script) : script_(std::move(script)) {}
    ~FakeEngine() override {
        script_->settle();
        script_->engineGone = true;
    }

    Reply<std::monostate> start(const FilePath& dataFolder) override;
    Reply<std::vector<FileGroup>> duplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                             std::shared_ptr<CancellationFlag> cancellation) override;
    Reply<AIDraft> prepareAI(const FileRecord& file, const std::optional<QByteArray>& attachment) override;
    Reply<Snapshot> sendAI(const AIDraft& draft, AICounted counted) override;
    Reply<std::optional<Snapshot>> automaticAI(AICounted counted) override;
    void cancelAI() override { ++script_->aiCancels; }

protected:
    void post(EngineCall call) override { script_->calls.push_back(std::move(call)); }

private:
    std::shared_ptr<EngineScript> script_;
};

// A moment in the local time zone, where the calendar of the UI session counts days.
Instant localTime(int year, int month, int day, int hour, int minute);

// One journal entry for a planned operation.
JournalEntry journalEntry(const PlannedOperation& operation, OperationStatus status,
                          std::optional<OperationOutcome> outcome = std::nullopt);
// The entry of an operation a run refused for `reason`.
JournalEntry refusedEntry(const PlannedOperation& operation, const QString& reason);
PlannedOperation plannedOperation(OperationType type, const QString& destination, const Uuid& batch = newUuid());
// The same for a rename.
PlannedOperation renameTo(const QString& destination);

Snapshot withMessages(QStringList messages);
// Real runs show feedback; new documents start in dry-run mode.
Snapshot liveRun(std::vector<JournalEntry> history = {});
// The same with the journal recording each operation as completed.
Snapshot completedRun(const std::vector<PlannedOperation>& operations);
// What a run of `plan` answers: the operations at `completed` are journaled as completed, the others
// are only named by the issues.
Snapshot runOutcome(const OperationPlan& plan, const std::vector<size_t>& completed, bool dryRun, QStringList issues);

// A record of the file at `path` (absolute) with a fixed identity.
FileRecord fileRecordAt(const char* path);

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

/*
 * Lets tests play the engine by hand. The view model's calls land in a shared EngineScript as open
 * promises, and the test finishes them with a snapshot, a refusal or, when the engine goes, a
 * cancellation. The fixture wires script, fake engine, data folder and clock into each new view
 * model.
 */
#include "view_model_harness.h"

#include <QCoreApplication>
#include <QDateTime>

namespace kivo::testing {

void EngineScript::startSucceeds() {
    // Needs FakeEngine::start to have run, since startedWith is empty before that. The folder is
    // made before the promise finishes, so whoever waits on the start finds it there.
    makeFolder(*startedWith);
    start.addResult(EngineReply<std::monostate>{std::monostate{}, {}});
    start.finish();
}

void EngineScript::startFails(const QString& message) {
    start.addResult(EngineReply<std::monostate>{std::nullopt, message});
    start.finish();
}

KivoViewModel::SnapshotCall EngineScript::pendingCall() {
    return [this](EngineApi&) {
        // The position in this list is the index that answer() and refuse() take, in order of
        // calling.
        auto& promise = calls.emplace_back(std::make_unique<QPromise<EngineReply<Snapshot>>>());
        promise->start();
        return promise->future();
    };
}

void EngineScript::answer(size_t call, const Snapshot& snapshot) {
    calls.at(call)->addResult(EngineReply<Snapshot>{snapshot, {}});
    calls.at(call)->finish();
}

void EngineScript::refuse(size_t call, const QString& message) {
    calls.at(call)->addResult(EngineReply<Snapshot>{std::nullopt, message});
    calls.at(call)->finish();
}

namespace {

template <class T>
void cancelUnlessFinished(QPromise<T>& promise) {
    if (!promise.future().isFinished()) {
        promise.future().cancel();
        // Cancelling alone does not finish the promise; without this, anyone waiting for the end
        // would go on waiting.
        promise.finish();
    }
}

} // namespace

void EngineScript::settle() {
    if (startedWith) {
        cancelUnlessFinished(start);
    }
    for (auto& call : calls) {
        cancelUnlessFinished(*call);
    }
}

QFuture<EngineReply<std::monostate>> FakeEngine::start(const FilePath& dataFolder) {
    script_->startedWith = dataFolder;
    script_->start.start();
    return script_->start.future();
}

Instant localTime(int year, int month, int day, int hour, int minute) {
    return Instant::fromUnixSeconds(static_cast<double>(QDateTime(QDate(year, month, day), QTime(hour, minute)).toSecsSinceEpoch()));
}

JournalEntry journalEntry(const PlannedOperation& operation, OperationStatus status, std::optional<OperationOutcome> outcome) {
    return JournalEntry{operation, Instant{100}, status, std::nullopt, outcome};
}

PlannedOperation plannedOperation(OperationType type, const QString& destination, const Uuid& batch) {
    const FilePath target = FilePath::absolute(destination);
    // The source sits in the destination's own folder, so the operation changes only the name.
    return PlannedOperation{newUuid(), batch, target.parent().appending(QStringLiteral("source.png")), target,
                            FileIdentity{1, 2, 3, Instant{4}}, type, std::nullopt};
}

std::unique_ptr<KivoViewModel> ViewModelTest::make() {
    // Each view model gets an engine of its own.
    script = std::make_shared<EngineScript>();
    KivoViewModelEnvironment environment;
    environment.engine = std::make_unique<FakeEngine>(script);
    environment.dataFolder = [folder = dataFolder] { return folder; };
    // Reads the fixture's clock at each call, so a test can move time by changing `now`.
    environment.now = [this] { return now; };
    return std::make_unique<KivoViewModel>(std::move(environment));
}

std::unique_ptr<KivoViewModel> ViewModelTest::started() {
    auto viewModel = make();
    script->startSucceeds();
    // Gives the reactions to the finished start a turn before the test goes on.
    QCoreApplication::processEvents();
    return viewModel;
}

} // namespace kivo::testing

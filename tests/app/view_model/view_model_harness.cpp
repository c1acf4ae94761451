/*
 * Implements the scripted engine, the builders of sample data and the fixture that joins them to a
 * view model. A FakeEngine method records its call in the shared EngineScript and hands back an
 * open future; the test later finds that call by its index and answers, refuses or cancels it. The
 * start has a promise of its own and is not among the recorded calls. It must have been requested
 * before a test lets it succeed, and destroying the engine settles whatever is still open.
 */
#include "view_model_harness.h"

#include <QCoreApplication>
#include <QDateTime>

namespace kivo::testing {

void EngineScript::startSucceeds() {
    // FakeEngine::start fills startedWith, so the engine must have been started before;
    // dereferencing the empty optional would be undefined. The folder is made before the answer,
    // so it exists when the view model goes on.
    makeFolder(*startedWith);
    start.addResult(EngineReply<std::monostate>{std::monostate{}, {}});
    start.finish();
}

void EngineScript::startFails(const QString& message) {
    // A failure is a reply without a value but with a message. Unlike a success, it leaves the
    // data folder uncreated.
    start.addResult(EngineReply<std::monostate>{std::nullopt, message});
    start.finish();
}

ActionRunner::SnapshotCall EngineScript::pendingCall() {
    // The engine passed in is ignored and the script is held by a bare pointer, so the script must
    // outlive the returned call. Each run records another "pending" entry.
    return [this](EngineApi&) { return record<Snapshot>(QStringLiteral("pending")); };
}

// An index beyond the recorded calls makes at() throw, which ends the test instead of reading
// outside the list.
void EngineScript::refuse(size_t call, const QString& message) {
    // Copied first: the view model continues inside the call and may record more calls meanwhile.
    const EngineCall made = calls.at(call);
    made.refuse(message);
}

QStringList EngineScript::methods() const {
    QStringList names;
    for (const EngineCall& call : calls) {
        names.append(call.method());
    }
    return names;
}

void EngineScript::settle() {
    // A start that was never requested has nobody waiting for it, and one already answered keeps
    // its result. Otherwise the promise is cancelled and then finished, so that its future does
    // not stay open.
    if (startedWith && !start.future().isFinished()) {
        start.future().cancel();
        start.finish();
    }
    // By index: cancelling lets nothing continue, but the list must not be walked while it could grow.
    for (size_t i = 0; i < calls.size(); ++i) {
        const EngineCall made = calls[i];
        made.cancel();
    }
}

EngineApi::Reply<std::monostate> FakeEngine::start(const FilePath& dataFolder) {
    script_->startedWith = dataFolder;
    // The script has a single start promise, so it serves one start. This is why make() creates a
    // new script for each view model.
    script_->start.start();
    return script_->start.future();
}

// The tuple holds plain values in parameter order, and reading it back needs exactly these types:
// Uuid, std::optional<FilePath> and the shared flag. Since the flag is shared and not cloned, a
// test can see through it whether the view model asked to cancel.
EngineApi::Reply<std::vector<FileGroup>> FakeEngine::duplicates(const Uuid& projectID,
                                                                const std::optional<FilePath>& folder,
                                                                std::shared_ptr<CancellationFlag> cancellation) {
    return script_->record<std::vector<FileGroup>>(QStringLiteral("duplicates"),
                                                   std::tuple{projectID, folder, cancellation});
}

EngineApi::Reply<AIDraft> FakeEngine::prepareAI(const FileRecord& file, const std::optional<QByteArray>& attachment) {
    return script_->record<AIDraft>(QStringLiteral("prepareAI"), std::tuple{file, attachment});
}

// The callback goes into the script, where the next AI request replaces it. Only the draft is
// recorded, as itself and not in a tuple, so a test reads it with arguments<AIDraft>.
EngineApi::Reply<Snapshot> FakeEngine::sendAI(const AIDraft& draft, AICounted counted) {
    script_->aiCounted = std::move(counted);
    return script_->record<Snapshot>(QStringLiteral("sendAI"), draft);
}

EngineApi::Reply<std::optional<Snapshot>> FakeEngine::automaticAI(AICounted counted) {
    script_->aiCounted = std::move(counted);
    // No arguments are recorded here, so asking the script for this call's arguments throws.
    return script_->record<std::optional<Snapshot>>(QStringLiteral("automaticAI"));
}

Instant localTime(int year, int month, int day, int hour, int minute) {
    // A QDateTime made without a time zone is in local time. The date and hour therefore read the
    // same in any zone, though the resulting instant differs.
    return Instant::fromUnixSeconds(
        static_cast<double>(QDateTime(QDate(year, month, day), QTime(hour, minute)).toSecsSinceEpoch()));
}

JournalEntry journalEntry(const PlannedOperation& operation, OperationStatus status,
                          std::optional<OperationOutcome> outcome) {
    return JournalEntry{operation, Instant{100}, status, std::nullopt, outcome};
}

JournalEntry refusedEntry(const PlannedOperation& operation, const QString& reason) {
    return JournalEntry{operation, Instant{100}, OperationStatus::failed, reason, OperationOutcome::skipped};
}

// The source always lies in the destination's own folder: "/p/A/new.png" gets the source
// "/p/A/source.png". That suits a rename; fileOperation takes both ends for anything else. The id
// is new on each call.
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

// The journal follows the order of `completed`, so {2, 0} records operation 2 first. An index
// outside the plan throws. Operations left out get no entry at all, not a failed one.
Snapshot runOutcome(const OperationPlan& plan, const std::vector<size_t>& completed, bool dryRun, QStringList issues) {
    Snapshot snapshot = liveRun();
    snapshot.state.settings.dryRun = dryRun;
    snapshot.issues = std::move(issues);
    for (size_t index : completed) {
        snapshot.history.push_back(journalEntry(plan.operations.at(index), OperationStatus::completed));
    }
    return snapshot;
}

// Only an undo carries the last id. It is freshly made, so it matches no other operation a test
// holds. The batch is new too, until planOf replaces it.
PlannedOperation fileOperation(OperationType type, const QString& source, const QString& destination) {
    return PlannedOperation{newUuid(),
                            newUuid(),
                            FilePath::absolute(source),
                            FilePath::absolute(destination),
                            FileIdentity{1, 2, 3, Instant{4}},
                            type,
                            type == OperationType::undo ? std::optional(newUuid()) : std::nullopt};
}

// The identity is the same for every path, so two of these records differ only by where they lie.
FileRecord fileRecordAt(const char* path) {
    const FilePath url = FilePath::absolute(QString::fromUtf8(path));
    return FileRecord{url, url.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
}

PlannedOperation fileMove(const QString& source, const QString& destination) {
    return fileOperation(OperationType::move, source, destination);
}

PlannedOperation fileRename(const QString& source, const QString& destination) {
    return fileOperation(OperationType::rename, source, destination);
}

OperationPlan planOf(std::vector<PlannedOperation> operations) {
    const Uuid id = newUuid();
    // The batch ids the operations came with are overwritten, so that all of them belong to this
    // plan.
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

// An earlier view model keeps its own script through its engine, but `script` now names the new
// one. Loop periods, metadata and recognizer are copied here, so a test must set them before this
// call. The clock and both panels are looked up through the fixture at each use and can be changed
// later; the view model must therefore not outlive the fixture.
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
    // Work that the answered start has queued in the event loop runs here, so a test begins with
    // the view model ready.
    QCoreApplication::processEvents();
    return viewModel;
}

} // namespace kivo::testing

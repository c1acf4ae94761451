#pragma once

#include "app/engine_api.h"
#include "app/kivo_view_model.h"
#include "core/engine/snapshot.h"

#include "support/temp_dir.h"

#include <QPromise>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kivo::testing {

// What a test holds of its fake engine: the start and every call stay open until the test answers
// them, and the script outlives the view model, so a test can answer after the view model has gone.
struct EngineScript {
    std::optional<FilePath> startedWith;
    QPromise<EngineReply<std::monostate>> start;
    std::vector<std::unique_ptr<QPromise<EngineReply<Snapshot>>>> calls;
    bool engineGone = false;

    // The engine creates its data folder, as the real one does.
    void startSucceeds();
    void startFails(const QString& message);

    // A view-model action whose answer waits for answer()/refuse().
    KivoViewModel::SnapshotCall pendingCall();
    void answer(size_t call, const Snapshot& snapshot);
    void refuse(size_t call, const QString& message);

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

    QFuture<EngineReply<std::monostate>> start(const FilePath& dataFolder) override;

private:
    std::shared_ptr<EngineScript> script_;
};

// A moment in the local time zone, where the calendar of the UI session counts days.
Instant localTime(int year, int month, int day, int hour, int minute);

// One journal entry for a planned operation.
JournalEntry journalEntry(const PlannedOperation& operation, OperationStatus status,
                          std::optional<OperationOutcome> outcome = std::nullopt);
PlannedOperation plannedOperation(OperationType type, const QString& destination, const Uuid& batch = newUuid());

// A view model on a fake engine, a temporary data folder and a fixed clock (10 May 2024, noon).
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
};

} // namespace kivo::testing

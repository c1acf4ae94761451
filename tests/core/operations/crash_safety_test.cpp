// A crash at any step of a batch must leave every file exactly once, at its source or at its
// destination, and a journal that reconciliation settles to agree with where each file is.

#include "core/operations/operation_executor.h"

#include "support/temp_dir.h"
#include "workspace.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::crashesAt;
using kivo::testing::exists;
using kivo::testing::readFile;
using kivo::testing::Workspace;

namespace {

// Three moves into the job's "Export" folder, which does not exist yet.
struct CrashTrial {
    Workspace ws;
    Uuid batch = newUuid();
    OperationPlan plan;

    CrashTrial() {
        std::vector<PlannedOperation> operations;
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            operations.push_back(Workspace::move(batch, ws.file(name, name), ws.job.appending(QStringLiteral("Export/") + name)));
        }
        plan = OperationPlan::make(batch, std::move(operations));
    }

    // After the crash: reconcile as the next scan would, then hold the disk and the journal to each other.
    void check(const std::string& step) {
        OperationExecutor executor = ws.executor();
        executor.reconcile(ws.scope);
        for (const PlannedOperation& operation : plan.operations) {
            const bool atSource = exists(operation.source);
            const bool atDestination = exists(operation.destination);
            EXPECT_NE(atSource, atDestination) << step << ": " << operation.source.name().toStdString();
            EXPECT_EQ(readFile(atSource ? operation.source : operation.destination), operation.source.name().toUtf8()) << step;
            const JournalEntry* entry = executor.journal().entry(operation.id);
            if (entry == nullptr) {
                EXPECT_TRUE(atSource) << step << ": not written ahead, so never moved";
                continue;
            }
            EXPECT_EQ(entry->status, atDestination ? OperationStatus::completed : OperationStatus::failed) << step;
        }
        for (const JournalEntry& entry : executor.journal().document().entries) {
            if (entry.operation.type == OperationType::createDirectory) {
                EXPECT_NE(entry.status, OperationStatus::planned) << step;
                EXPECT_NE(entry.status, OperationStatus::started) << step;
                EXPECT_TRUE(entry.status != OperationStatus::completed || exists(entry.operation.destination)) << step;
            }
        }
        EXPECT_EQ(OperationJournal(ws.journalPath).document(), executor.journal().document()) << step;
    }
};

} // namespace

// Every journal save ends in the rename of its new file over the old one, every move in the rename of
// the file itself, and the folder in its mkdir: ending the process right after each of them visits
// every step of the batch.
TEST(CrashSafetyTest, EveryStepOfABatchReconcilesToOnePlaceForEachFile) {
    int steps = 0;
    for (int nth = 1;; ++nth) {
        CrashTrial trial;
        const bool crashed =
            crashesAt(sys::Call::rename, nth, [&] { trial.ws.executor().execute(trial.plan, trial.ws.scope); });
        trial.check("after rename " + std::to_string(nth));
        if (!crashed) break;
        ++steps;
    }
    // Checkpoint, prepare, three saves for the folder, then per move its started save, the move and
    // its completed save.
    EXPECT_EQ(steps, 2 + 3 + 3 * 3);

    CrashTrial trial;
    ASSERT_TRUE(crashesAt(sys::Call::mkdir, 2, [&] { trial.ws.executor().execute(trial.plan, trial.ws.scope); }));
    trial.check("after the folder's mkdir");
}

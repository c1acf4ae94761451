#include "core/operations/history_index.h"

#include "core/operations/interruption_texts.h"
#include "core/operations/operation_executor.h"
#include "support/temp_dir.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kivo;
using kivo::testing::Workspace;
using kivo::testing::writeFile;

namespace {

JournalEntry entry(const Uuid& batch, OperationType type, OperationStatus status, double timestamp,
                   std::optional<OperationOutcome> outcome = std::nullopt) {
    const FilePath path = FilePath::absolute("/w/a.png");
    return JournalEntry{PlannedOperation{newUuid(), batch, path, path, std::nullopt, type, std::nullopt},
                        Instant{timestamp}, status, std::nullopt, outcome};
}

HistoryBatch batch(const Uuid& id, std::vector<int> indices, double date) {
    return HistoryBatch{id, std::move(indices), Instant{date}, 0, 0, 0, 0, 0, false, false};
}

} // namespace

TEST(HistoryIndexTest, CountsEachBatchAndOrdersByNewestEntry) {
    using enum OperationType;
    using enum OperationStatus;
    const Uuid a = newUuid(), b = newUuid(), c = newUuid(), d = newUuid(), e = newUuid(), f = newUuid(), g = newUuid();
    const std::vector<JournalEntry> entries{
        entry(a, move, completed, 100),
        entry(a, createDirectory, completed, 101), // folder creations count nowhere
        entry(b, rename, completed, 102),
        entry(a, move, failed, 103, OperationOutcome::failed),
        entry(b, move, failed, 104, OperationOutcome::failed),
        entry(c, move, failed, 105, OperationOutcome::skipped),
        entry(c, move, completed, 106, OperationOutcome::skipped), // skipped whatever its status
        entry(d, move, undone, 107),
        entry(d, move, undone, 108),
        entry(e, undo, completed, 109),
        entry(e, move, planned, 110), // an unsettled entry keeps its position and counts as not moved yet
        entry(a, move, started, 111), // places batch a by its latest entry
        entry(f, undo, completed, 112),
        entry(f, removeDirectory, completed, 113), // an undo's folder removals count nowhere either
        entry(g, undo, completed, 114),
        entry(g, removeDirectory, planned, 115), // but one left unsettled shows the undo was cut short
    };
    HistoryBatch expectedA = batch(a, {0, 3, 11}, 100);
    expectedA.moved = 1;
    expectedA.failed = 1;
    expectedA.canUndo = true;
    expectedA.interrupted = true; // its last entry is still started
    expectedA.unmoved = 1;
    HistoryBatch expectedB = batch(b, {2, 4}, 102);
    expectedB.renamed = 1;
    expectedB.failed = 1;
    expectedB.canUndo = true;
    HistoryBatch expectedC = batch(c, {5, 6}, 105);
    expectedC.moved = 1;
    expectedC.skipped = 2;
    expectedC.canUndo = true;
    HistoryBatch expectedD = batch(d, {7, 8}, 107);
    expectedD.undone = 2;
    HistoryBatch expectedE = batch(e, {9, 10}, 109);
    expectedE.interrupted = true;
    expectedE.returned = 1;
    HistoryBatch expectedF = batch(f, {12}, 112);
    expectedF.returned = 1;
    HistoryBatch expectedG = batch(g, {14}, 114);
    expectedG.interrupted = true;
    expectedG.returned = 1;
    expectedE.unmoved = 1;

    EXPECT_EQ(HistoryIndex::build(entries),
              (std::vector{expectedG, expectedF, expectedA, expectedE, expectedD, expectedC, expectedB}));
    EXPECT_TRUE(HistoryIndex::build({}).empty());
    EXPECT_TRUE(HistoryIndex::build({entries[1]}).empty());
}

// Two batches run through the executor, the second partly refused, then the first undone.
TEST(HistoryIndexTest, FollowsBatchesRunAndUndone) {
    Workspace ws;
    OperationExecutor executor = ws.executor();
    const Uuid a = newUuid(), b = newUuid();
    const OperationPlan first =
        OperationPlan::make(a, {Workspace::move(a, ws.file("1.png"), ws.job.appending("Export/1.png")),
                                Workspace::move(a, ws.file("2.png"), ws.job.appending("Export/2.png"))});
    const OperationPlan second = OperationPlan::make(
        b, {Workspace::move(b, ws.file("3.png"), ws.inbox.appending("Ba.png"), OperationType::rename),
            Workspace::move(b, ws.file("4.png"), ws.job.appending("Working/4.png"))});
    writeFile(second.operations[1].source, "changed after planning");
    executor.execute(first, ws.scope);
    executor.execute(second, ws.scope);

    // Journal: the two moves of A, A's folder creation, then B's two entries.
    HistoryBatch expectedB = batch(b, {3, 4}, executor.journal().document().entries[3].timestamp.seconds);
    expectedB.renamed = 1;
    expectedB.skipped = 1;
    expectedB.canUndo = true;
    HistoryBatch expectedA = batch(a, {0, 1}, executor.journal().document().entries[0].timestamp.seconds);
    expectedA.moved = 2;
    expectedA.canUndo = true;
    EXPECT_EQ(HistoryIndex::build(executor.journal().document().entries), (std::vector{expectedB, expectedA}));

    const OperationPlan undo = executor.undoPlan(a);
    executor.execute(undo, ws.scope);
    const std::vector<HistoryBatch> history = HistoryIndex::build(executor.journal().document().entries);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].id, undo.id);
    EXPECT_EQ(history[0].moved + history[0].renamed, 0);
    EXPECT_EQ(history[0].returned, 2) << "the undo batch counts the files it put back";
    EXPECT_FALSE(history[0].canUndo);
    expectedA.moved = 0;
    expectedA.undone = 2;
    expectedA.canUndo = false;
    EXPECT_EQ(history[1], expectedB);
    EXPECT_EQ(history[2], expectedA);
}

// A batch cut short by the end of the program, settled by the next start's reconciliation: the moves
// that happened are completed, the rest failed as interrupted, and the history says so, counting them
// as not moved rather than as failures; a batch that only failed is not marked. Once a later batch has
// moved the rest, the batch counts them as moved by it.
TEST(HistoryIndexTest, MarksTheBatchAReconciliationFoundInterrupted) {
    Workspace ws;
    const Uuid cut = newUuid(), refused = newUuid();
    const OperationPlan plan =
        OperationPlan::make(cut, {Workspace::move(cut, ws.file("1.png"), ws.job.appending("Working/1.png")),
                                  Workspace::move(cut, ws.file("2.png"), ws.job.appending("Working/2.png")),
                                  Workspace::move(cut, ws.file("3.png"), ws.job.appending("Working/3.png"))});
    // The preview's creation of the journal's file, then the first two moves.
    ASSERT_TRUE(kivo::testing::crashesAt(sys::Call::rename, 3, [&] { ws.executor().execute(plan, ws.scope); }));
    OperationExecutor executor = ws.executor();
    EXPECT_TRUE(HistoryIndex::build(executor.journal().document().entries).front().interrupted) << "unsettled";
    executor.reconcile(ws.scope);
    const FilePath changed = ws.file("4.png");
    const OperationPlan failing =
        OperationPlan::make(refused, {Workspace::move(refused, changed, ws.job.appending("Working/4.png"))});
    writeFile(changed, "changed after planning");
    executor.execute(failing, ws.scope);

    const std::vector<HistoryBatch> history = HistoryIndex::build(executor.journal().document().entries);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].id, cut);
    EXPECT_TRUE(history[1].interrupted);
    EXPECT_EQ(history[1].moved, 2);
    EXPECT_EQ(history[1].failed, 0);
    EXPECT_EQ(history[1].unmoved, 1);
    EXPECT_EQ(history[1].movedLater, 0);
    EXPECT_TRUE(history[1].canUndo);
    EXPECT_EQ(history[0].id, refused);
    EXPECT_FALSE(history[0].interrupted);
    EXPECT_EQ(history[0].skipped, 1) << "refused, not cut short";
    EXPECT_EQ(history[0].unmoved, 0);

    // The file the cut-short run left, as it was planned then, moved by a batch of its own.
    const Uuid rest = newUuid();
    PlannedOperation left = plan.operations[2];
    left.id = newUuid();
    left.batchID = rest;
    executor.execute(OperationPlan::make(rest, {left}), ws.scope);
    const std::vector<HistoryBatch> finished = HistoryIndex::build(executor.journal().document().entries);
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[0].moved, 1);
    EXPECT_EQ(finished[2].id, cut);
    EXPECT_EQ(finished[2].moved, 2);
    EXPECT_EQ(finished[2].unmoved, 0);
    EXPECT_EQ(finished[2].movedLater, 1);
    EXPECT_EQ(finished[2].failed, 0);
    EXPECT_TRUE(finished[2].interrupted);
}

// Only a later move of the same file from the same place finishes an interrupted entry: the file's
// size and date may have changed meanwhile, but another file at that path, or a move made before the
// cut-short batch, does not count.
TEST(HistoryIndexTest, AnInterruptedMoveCountsAsMovedOnlyOnceALaterBatchMovedTheSameFile) {
    const auto moveOf = [](const Uuid& batch, std::uint64_t inode, std::uint64_t size, OperationStatus status,
                           std::optional<QString> error = std::nullopt) {
        const FilePath source = FilePath::absolute("/in/a.png");
        return JournalEntry{PlannedOperation{newUuid(), batch, source, FilePath::absolute("/job/a.png"),
                                             FileIdentity{7, inode, size, Instant{5}}, OperationType::move,
                                             std::nullopt},
                            Instant{1}, status, std::move(error),
                            status == OperationStatus::failed ? std::optional(OperationOutcome::failed) : std::nullopt};
    };
    using enum OperationStatus;
    const Uuid before = newUuid(), cut = newUuid(), other = newUuid(), edited = newUuid();
    const HistoryBatch alone = HistoryIndex::build({moveOf(before, 9, 3, completed),
                                                    moveOf(cut, 9, 3, failed, InterruptionTexts::operation().recorded)})
                                   .front();
    EXPECT_EQ(alone.unmoved, 1) << "a move made before the cut-short batch does not count";
    EXPECT_EQ(alone.movedLater, 0);

    const std::vector<HistoryBatch> anotherFile = HistoryIndex::build(
        {moveOf(cut, 9, 3, failed, InterruptionTexts::operation().recorded), moveOf(other, 10, 3, completed)});
    EXPECT_EQ(anotherFile.back().unmoved, 1);

    const std::vector<HistoryBatch> sameFile = HistoryIndex::build(
        {moveOf(cut, 9, 3, failed, InterruptionTexts::operation().recorded), moveOf(edited, 9, 4, undone)});
    EXPECT_EQ(sameFile.back().unmoved, 0);
    EXPECT_EQ(sameFile.back().movedLater, 1) << "moved, then undone by the user";
    EXPECT_EQ(sameFile.back().failed, 0);
}

// A file skipped in one batch and then taken from the same place by a later one was not left where it
// was: the first batch counts it as moved later, not as skipped. Another file, or a move made before
// the skip, changes nothing.
TEST(HistoryIndexTest, ASkippedFileALaterBatchMovedCountsAsMovedLater) {
    const auto moveOf = [](const Uuid& batch, std::uint64_t inode, OperationStatus status,
                           std::optional<OperationOutcome> outcome = std::nullopt) {
        const FilePath source = FilePath::absolute("/in/a.png");
        return JournalEntry{PlannedOperation{newUuid(), batch, source, FilePath::absolute("/job/a.png"),
                                             FileIdentity{7, inode, 3, Instant{5}}, OperationType::move, std::nullopt},
                            Instant{1}, status, std::nullopt, outcome};
    };
    using enum OperationStatus;
    const Uuid skippedBatch = newUuid(), other = newUuid();
    const JournalEntry skipped = moveOf(skippedBatch, 9, failed, OperationOutcome::skipped);
    const struct {
        const char* what;
        std::vector<JournalEntry> entries;
        int skipped;
        int movedLater;
    } cases[] = {
        {"alone", {skipped}, 1, 0},
        {"moved later", {skipped, moveOf(other, 9, completed)}, 0, 1},
        {"moved later, then undone", {skipped, moveOf(other, 9, undone)}, 0, 1},
        {"another file moved later", {skipped, moveOf(other, 10, completed)}, 1, 0},
        {"moved before the skip", {moveOf(other, 9, completed), skipped}, 1, 0},
        {"skipped again later", {skipped, moveOf(other, 9, failed, OperationOutcome::skipped)}, 1, 0},
    };
    for (const auto& c : cases) {
        const std::vector<HistoryBatch> batches = HistoryIndex::build(c.entries);
        const auto found = std::find_if(batches.begin(), batches.end(),
                                        [&](const HistoryBatch& batch) { return batch.id == skippedBatch; });
        ASSERT_NE(found, batches.end()) << c.what;
        EXPECT_EQ(found->skipped, c.skipped) << c.what;
        EXPECT_EQ(found->movedLater, c.movedLater) << c.what;
        EXPECT_EQ(found->failed, 0) << c.what;
        EXPECT_FALSE(found->interrupted) << c.what;
    }
}

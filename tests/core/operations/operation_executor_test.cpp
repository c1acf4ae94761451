#include "core/operations/operation_executor.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/base/system_error_texts.h"
#include "core/operations/history_index.h"
#include "core/operations/undo_blockers.h"
#include "core/text/date_text.h"
#include "support/refusal.h"
#include "support/temp_dir.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include <sys/stat.h>

using namespace kivo;
using kivo::testing::crashesAt;
using kivo::testing::exists;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::readFile;
using kivo::testing::refusal;
using kivo::testing::Workspace;
using kivo::testing::writeFile;

namespace {

const QString dryRunText = QStringLiteral("Mô phỏng: chưa thay đổi tệp.");
const QString sharedDestination = QStringLiteral("Two files share a destination in this batch.");

class OperationExecutorTest : public ::testing::Test {
protected:
    void TearDown() override { sys::testing::reset(); }

    OperationPlan plan(std::vector<PlannedOperation> operations) const {
        return OperationPlan::make(batch, std::move(operations));
    }
    PlannedOperation move(const QString& name, const QString& into) const {
        return Workspace::move(batch, ws.file(name), ws.job.appending(into + u'/' + name));
    }
    const JournalEntry& entry(const OperationExecutor& executor, const Uuid& id) const {
        const JournalEntry* found = executor.journal().entry(id);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static std::vector<std::optional<QString>> issues(const std::vector<ValidationResult>& results) {
        std::vector<std::optional<QString>> issues;
        for (const ValidationResult& result : results) issues.push_back(result.issue);
        return issues;
    }

    Workspace ws;
    Uuid batch = newUuid();
};

} // namespace

TEST_F(OperationExecutorTest, AMissingExportFolderIsCreatedAndCompletedBeforeTheFirstMoveStarts) {
    const OperationPlan twoMoves = plan({move("a.png", "Export"), move("b.png", "Export")});
    const FilePath exportFolder = ws.job.appending("Export");

    // The journal as written after each record of the run, read from children that stop right after it.
    std::vector<JournalDocument> saves;
    for (int step = 1;; ++step) {
        Workspace trial;
        const OperationPlan trialPlan = OperationPlan::make(
            batch, {Workspace::move(batch, trial.file("a.png"), trial.job.appending("Export/a.png")),
                    Workspace::move(batch, trial.file("b.png"), trial.job.appending("Export/b.png"))});
        const bool stopped =
            crashesAt(sys::Call::append, step, [&] { trial.executor().execute(trialPlan, trial.scope); });
        saves.push_back(OperationJournal(trial.journalPath).document());
        if (!stopped) break;
    }
    const auto folderCompleted = [](const JournalDocument& document) {
        return document.entries.size() == 3 && document.entries[2].status == OperationStatus::completed;
    };
    const auto firstStarted = [](const JournalDocument& document) {
        return !document.entries.empty() && document.entries[0].status != OperationStatus::planned;
    };
    ASSERT_TRUE(std::ranges::any_of(saves, firstStarted));
    for (const JournalDocument& save : saves) {
        EXPECT_TRUE(!firstStarted(save) || folderCompleted(save)) << "no move starts before its folder is completed";
    }

    OperationExecutor executor = ws.executor();
    const BatchResult result = executor.execute(twoMoves, ws.scope);
    EXPECT_EQ(result.completed, (std::vector{twoMoves.operations[0].id, twoMoves.operations[1].id}));
    EXPECT_TRUE(result.failed.empty());
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_EQ(listFolder(exportFolder), (QStringList{"a.png", "b.png"}));
    EXPECT_EQ(listFolder(ws.inbox), QStringList{});
    EXPECT_EQ(readFile(exportFolder.appending("a.png")), "bytes");

    const std::vector<JournalEntry>& entries = executor.journal().document().entries;
    ASSERT_EQ(entries.size(), 3u);
    for (const JournalEntry& each : entries) {
        EXPECT_EQ(each.status, OperationStatus::completed);
        EXPECT_EQ(each.operation.batchID, twoMoves.id);
    }
    EXPECT_EQ(entries[2].operation.type, OperationType::createDirectory);
    EXPECT_EQ(entries[2].operation.source, ws.job);
    EXPECT_EQ(entries[2].operation.destination, exportFolder);
}

TEST_F(OperationExecutorTest, ADryRunOnlyPreviewsAndJournalsNothing) {
    const PlannedOperation allowed = move("a.png", "Working");
    PlannedOperation stale = move("b.png", "Working");
    writeFile(stale.source, "edited since the plan");
    OperationExecutor executor = ws.executor();

    const BatchResult result = executor.execute(plan({allowed, stale}), ws.scope, true);
    EXPECT_TRUE(result.completed.empty());
    EXPECT_TRUE(result.failed.empty());
    EXPECT_EQ(result.skipped,
              (std::map<Uuid, QString>{{allowed.id, dryRunText},
                                       {stale.id, "Source changed since the plan was created. File left untouched."}}));
    EXPECT_EQ(listFolder(ws.inbox), (QStringList{"a.png", "b.png"}));
    EXPECT_EQ(listFolder(ws.job.appending("Working")), QStringList{});
    EXPECT_TRUE(executor.journal().document().entries.empty());
}

// A batch's cost must not grow with the history: neither a run nor a dry run rewrites the journal's
// file; a run appends its own records to the log, a dry run nothing at all.
TEST_F(OperationExecutorTest, RunsAndDryRunsLeaveTheJournalsFileAsItIs) {
    {
        OperationExecutor earlier = ws.executor();
        earlier.execute(plan({move("old.png", "Working")}), ws.scope);
    }
    OperationJournal(ws.journalPath).checkpoint();
    const auto files = [&] {
        struct stat info {};
        ::stat(ws.journalPath.nativeBytes().c_str(), &info);
        return std::tuple{info.st_ino, readFile(ws.journalPath), readFile(ws.journalLogPath)};
    };
    const auto before = files();
    OperationExecutor executor = ws.executor();

    const PlannedOperation dryRunMove = move("a.png", "Working");
    executor.execute(plan({dryRunMove}), ws.scope, true);
    EXPECT_EQ(files(), before) << "a dry run writes nothing";

    const Uuid run = newUuid();
    const PlannedOperation moved = Workspace::move(run, ws.file("b.png"), ws.job.appending("Working/b.png"));
    EXPECT_EQ(executor.execute(OperationPlan::make(run, {moved}), ws.scope).completed, std::vector{moved.id});
    const auto after = files();
    EXPECT_EQ(std::get<0>(after), std::get<0>(before));
    EXPECT_EQ(std::get<1>(after), std::get<1>(before));
    EXPECT_FALSE(std::get<2>(after).isEmpty());
    EXPECT_EQ(OperationJournal(ws.journalPath).document(), executor.journal().document());
    EXPECT_EQ(entry(executor, moved.id).status, OperationStatus::completed);
}

TEST_F(OperationExecutorTest, RunningAPlanTwiceAndUndoingABatchTwiceAreRefused) {
    const OperationPlan twoMoves = plan({move("a.png", "Working"), move("b.png", "Working")});
    OperationExecutor executor = ws.executor();
    executor.execute(twoMoves, ws.scope);
    const QStringList moved = listFolder(ws.job.appending("Working"));

    EXPECT_EQ(refusal([&] { executor.execute(twoMoves, ws.scope); }),
              "Operation already recorded. Generate a fresh plan.");
    EXPECT_EQ(listFolder(ws.job.appending("Working")), moved);

    // Newest first; each reverses one completed move and expects the file that move left behind.
    const OperationPlan undo = executor.undoPlan(twoMoves.id);
    ASSERT_EQ(undo.operations.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const PlannedOperation& original = twoMoves.operations[1 - i];
        EXPECT_EQ(undo.operations[i].batchID, undo.id);
        EXPECT_EQ(undo.operations[i].type, OperationType::undo);
        EXPECT_EQ(undo.operations[i].reverses, original.id);
        EXPECT_EQ(undo.operations[i].source, original.destination);
        EXPECT_EQ(undo.operations[i].destination, original.source);
        EXPECT_EQ(undo.operations[i].expected, original.expected);
    }
    const BatchResult undone = executor.execute(undo, ws.scope);
    EXPECT_EQ(undone.completed.size(), 2u);
    EXPECT_EQ(listFolder(ws.inbox), (QStringList{"a.png", "b.png"}));
    EXPECT_EQ(entry(executor, twoMoves.operations[0].id).status, OperationStatus::undone);
    EXPECT_EQ(entry(executor, twoMoves.operations[1].id).status, OperationStatus::undone);

    // A second undo: nothing is left to reverse, the same undo plan is already recorded, and a copy
    // of it under fresh ids no longer matches a completed operation.
    EXPECT_TRUE(executor.undoPlan(twoMoves.id).operations.empty());
    EXPECT_EQ(refusal([&] { executor.execute(undo, ws.scope); }), "Operation already recorded. Generate a fresh plan.");
    OperationPlan copy = undo;
    copy.id = newUuid();
    for (PlannedOperation& operation : copy.operations) {
        operation.id = newUuid();
        operation.batchID = copy.id;
    }
    const BatchResult again = executor.execute(copy, ws.scope);
    EXPECT_TRUE(again.completed.empty());
    for (const PlannedOperation& operation : copy.operations) {
        EXPECT_EQ(again.skipped.at(operation.id), "Undo no longer matches a completed journal operation.");
    }
    EXPECT_EQ(listFolder(ws.inbox), (QStringList{"a.png", "b.png"}));
}

TEST_F(OperationExecutorTest, PreviewRefusalsAreJournaledAsSkippedAndTheBatchGoesOn) {
    const PlannedOperation allowed = move("ok.png", "Working");
    PlannedOperation otherBatch = move("other.png", "Working");
    otherBatch.batchID = newUuid();
    PlannedOperation folder{
        newUuid(),   batch, ws.job, ws.job.appending("Export"), std::nullopt, OperationType::createDirectory,
        std::nullopt};
    PlannedOperation strayUndo = move("undo.png", "Working");
    strayUndo.type = OperationType::undo;
    strayUndo.reverses = newUuid();
    PlannedOperation stale = move("stale.png", "Working");
    writeFile(stale.source, "changed");
    // Same destination as `allowed` up to letter case, then up to Unicode composition.
    PlannedOperation sameCase = Workspace::move(batch, ws.file("OK2.png"), ws.job.appending("Working/OK.PNG"));
    PlannedOperation composed = Workspace::move(batch, ws.file("Hồ sơ.png"), ws.job.appending("Working/Hồ sơ.png"));
    PlannedOperation decomposed = Workspace::move(
        batch, ws.file("copy.png"),
        ws.job.appending(QStringLiteral(u"Working/Hồ sơ.png").normalized(QString::NormalizationForm_D)));
    // Refused for its own reason first, so it does not claim the destination of the one after it.
    PlannedOperation refusedFirst = Workspace::move(batch, ws.file("x.png"), ws.job.appending("Working/same.png"));
    writeFile(refusedFirst.source, "changed too");
    const PlannedOperation allowedAfter =
        Workspace::move(batch, ws.file("y.png"), ws.job.appending("Working/same.png"));

    const std::vector<std::pair<PlannedOperation, std::optional<QString>>> cases{
        {allowed, std::nullopt},
        {otherBatch, "Operation inconsistent with batch."},
        {folder, "Directory entries cannot be supplied in a file plan."},
        {strayUndo, "Undo no longer matches a completed journal operation."},
        {stale, "Source changed since the plan was created. File left untouched."},
        {sameCase, sharedDestination},
        {composed, std::nullopt},
        {decomposed, sharedDestination},
        {refusedFirst, "Source changed since the plan was created. File left untouched."},
        {allowedAfter, std::nullopt},
    };
    std::vector<PlannedOperation> operations;
    std::vector<std::optional<QString>> expected;
    for (const auto& [operation, issue] : cases) {
        operations.push_back(operation);
        expected.push_back(issue);
    }
    const OperationPlan mixed = plan(operations);
    OperationExecutor executor = ws.executor();
    EXPECT_EQ(issues(executor.preview(mixed, ws.scope)), expected);
    EXPECT_TRUE(exists(ws.journalPath)) << "the preview proves the journal can be written";

    const BatchResult result = executor.execute(mixed, ws.scope);
    EXPECT_EQ(result.completed, (std::vector{allowed.id, composed.id, allowedAfter.id}));
    EXPECT_TRUE(result.failed.empty());
    for (const auto& [operation, issue] : cases) {
        const JournalEntry& written = entry(executor, operation.id);
        if (issue) {
            EXPECT_EQ(result.skipped.at(operation.id), *issue);
            EXPECT_EQ(written.status, OperationStatus::failed);
            EXPECT_EQ(written.error, issue);
            EXPECT_EQ(written.outcome, OperationOutcome::skipped);
        } else {
            EXPECT_EQ(written.status, OperationStatus::completed);
        }
    }
}

TEST_F(OperationExecutorTest, AJournalThatCannotBeWrittenRefusesEveryOperation) {
    const OperationPlan one = plan({move("a.png", "Working")});
    OperationExecutor executor = ws.executor();
    sys::testing::failNth(sys::Call::open, 1, EROFS);
    const std::vector<ValidationResult> results = executor.preview(one, ws.scope);
    ASSERT_EQ(results.size(), 1u);
    // The journal's own failure, named as the journal: no file of the plan is to blame.
    EXPECT_EQ(results[0].issue, SystemError(EROFS, QStringLiteral("journal.json")).description());
}

// A journal that stops taking records in the middle of a batch (a full disk) stops the batch before
// the next file moves: the text says how many moved, how many stayed, and which file of the data
// folder could not be written.
TEST_F(OperationExecutorTest, AJournalThatFillsUpMidBatchStopsItAndSaysWhatMoved) {
    const OperationPlan three = plan({move("a.png", "Working"), move("b.png", "Working"), move("c.png", "Working")});
    OperationExecutor executor = ws.executor();
    // The batch's first record with the first `started`, then each `completed` with the next `started`.
    sys::testing::failFrom(sys::Call::append, 3, ENOSPC);
    EXPECT_EQ(refusal([&] { executor.execute(three, ws.scope); }),
              QStringLiteral("Đã chuyển 2 tệp; 1 tệp chưa chuyển và vẫn ở chỗ cũ. Không lưu được journal.json trong "
                             "thư mục dữ liệu ") +
                  ws.journalPath.parent().path() +
                  QStringLiteral(": Ổ đĩa đã hết chỗ trống. Khi ghi được trở lại, lần quét sau sẽ ghi nhận các "
                                 "tệp đã chuyển."));
    sys::testing::reset();
    EXPECT_TRUE(exists(three.operations[1].destination));
    EXPECT_TRUE(exists(three.operations[2].source));
    // The next scan finds the second move done, although its `completed` never reached the journal.
    executor.reconcile(ws.scope);
    EXPECT_EQ(executor.journal().entry(three.operations[1].id)->status, OperationStatus::completed);
    EXPECT_EQ(executor.journal().entry(three.operations[2].id)->status, OperationStatus::failed);
}

TEST_F(OperationExecutorTest, AnEmptyPlanRunsToAnEmptyResult) {
    OperationExecutor executor = ws.executor();
    const OperationPlan empty = plan({});
    EXPECT_TRUE(executor.preview(empty, ws.scope).empty());
    const BatchResult result = executor.execute(empty, ws.scope);
    EXPECT_TRUE(result.completed.empty() && result.failed.empty() && result.skipped.empty());
    EXPECT_TRUE(exists(ws.journalPath));
}

// Creating the journal's file and each move end in one rename: the first preview creates the file,
// then each allowed operation moves.
TEST_F(OperationExecutorTest, AFailureThatLeftTheFileInPlaceIsRecordedAndTheBatchGoesOn) {
    makeFolder(ws.job.appending("Export"));
    // A granted home that has gone away: the move passes its checks, but its folders cannot be made.
    AccessScope scope = ws.scope;
    scope.homes.push_back(ws.dir / "Gone");
    const PlannedOperation blocked = Workspace::move(batch, ws.file("blocked.png"), ws.dir / "Gone/Job/blocked.png");
    const PlannedOperation refusedMove = move("a.png", "Working");
    const PlannedOperation last = move("b.png", "Export");
    OperationExecutor executor = ws.executor();

    // Not begun: the destination's folder cannot be made. Begun: the rename itself fails.
    sys::testing::failNth(sys::Call::rename, 2, EXDEV);
    const BatchResult result = executor.execute(plan({blocked, refusedMove, last}), scope);
    EXPECT_EQ(result.completed, std::vector{last.id});
    EXPECT_EQ(result.failed,
              (std::map<Uuid, QString>{
                  {blocked.id, "Cannot create folders outside approved access: " + (ws.dir / "Gone").path()},
                  {refusedMove.id, SystemError(EXDEV, QStringLiteral("a.png")).description()}}));
    for (const PlannedOperation& operation : {blocked, refusedMove}) {
        EXPECT_EQ(entry(executor, operation.id).status, OperationStatus::failed);
        EXPECT_EQ(entry(executor, operation.id).outcome, OperationOutcome::failed);
        EXPECT_TRUE(exists(operation.source));
    }
}

TEST_F(OperationExecutorTest, AMoveThatMayHaveHappenedStopsTheBatch) {
    const PlannedOperation first = move("a.png", "Working");
    const PlannedOperation second = move("b.png", "Working");
    OperationExecutor executor = ws.executor();

    // The preview's creation of the journal's file flushes three times and the journal's new log its
    // folder once; the fifth flush is the mover's, right after its rename.
    sys::testing::failNth(sys::Call::fsync, 5, EIO);
    EXPECT_EQ(
        refusal([&] {
            executor.execute(plan({first, second}), ws.scope);
        }),
        "Batch stopped. This operation may have completed: a.png. Scan to reconcile the journal before continuing. "
        "Move occurred but directory synchronization failed. Inspect recovery before continuing.");
    EXPECT_EQ(entry(executor, first.id).status, OperationStatus::started);
    EXPECT_EQ(entry(executor, second.id).status, OperationStatus::planned);
    EXPECT_EQ(OperationJournal(ws.journalPath).document(), executor.journal().document());
    EXPECT_TRUE(exists(first.destination));
    EXPECT_TRUE(exists(second.source));
}

TEST_F(OperationExecutorTest, UndoPlansTakeOnlyCompletedMovesAndRenames) {
    makeFolder(ws.job.appending("Export"));
    const PlannedOperation moved = move("a.png", "Export");
    PlannedOperation stale = move("b.png", "Working");
    writeFile(stale.source, "changed");
    OperationExecutor executor = ws.executor();
    executor.execute(plan({moved, stale}), ws.scope);

    const OperationPlan undo = executor.undoPlan(batch);
    ASSERT_EQ(undo.operations.size(), 1u);
    EXPECT_EQ(undo.operations[0].reverses, moved.id);

    executor.createProjectDirectory(ws.home.appending("New Job"), ws.scope);
    EXPECT_TRUE(executor.undoPlan(executor.journal().document().entries.back().operation.batchID).operations.empty());
}

TEST_F(OperationExecutorTest, NewProjectFoldersAreJournaledFolderCreationsOfOneBatch) {
    OperationExecutor executor = ws.executor();
    const QString misplaced = QStringLiteral("New project must be directly inside the selected project home.");
    EXPECT_EQ(refusal([&] { executor.createProjectDirectory(ws.job.appending("Nested"), ws.scope); }), misplaced);
    EXPECT_EQ(refusal([&] { executor.createProjectDirectory(ws.inbox.appending("Job"), ws.scope); }), misplaced);
    EXPECT_FALSE(exists(ws.journalPath));

    const FilePath project = ws.home.appending("Dự án mới");
    executor.createProjectDirectory(project, ws.scope);
    EXPECT_EQ(listFolder(project), (QStringList{"Assets", "Export", "Reference", "Working"}));
    const std::vector<JournalEntry>& entries = executor.journal().document().entries;
    ASSERT_EQ(entries.size(), 5u);
    const QStringList order{"Dự án mới", "Working", "Export", "Assets", "Reference"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].operation.type, OperationType::createDirectory);
        EXPECT_EQ(entries[i].operation.destination.name(), order[static_cast<qsizetype>(i)]);
        EXPECT_EQ(entries[i].operation.batchID, entries[0].operation.batchID);
        EXPECT_EQ(entries[i].status, OperationStatus::completed);
    }

    // Existing folders are accepted and journal nothing; a file in the way of one is not.
    executor.createProjectDirectory(project, ws.scope);
    EXPECT_EQ(executor.journal().document().entries.size(), 5u);
    writeFile(ws.home.appending("Other/Export"), "not a folder");
    EXPECT_EQ(refusal([&] { executor.createProjectDirectory(ws.home.appending("Other"), ws.scope); }),
              "Destination component is not a folder: " + ws.home.appending("Other/Export").path());
}

// What the user reads of a refused or failed operation: the interface's own words, naming the file
// (or the folder that could not be made), never the system's English text.
TEST_F(OperationExecutorTest, AFileDeletedOrRenamedBeforeTheRunIsNamedInItsRefusal) {
    const QString missing = QStringLiteral("a.png: ") + SystemErrorTexts::reason(ENOENT);

    // Staged, then deleted before the run.
    const PlannedOperation deleted = move("a.png", "Working");
    ASSERT_EQ(::unlink(deleted.source.nativeBytes().c_str()), 0);
    OperationExecutor executor = ws.executor();
    EXPECT_EQ(issues(executor.preview(plan({deleted}), ws.scope)), (std::vector<std::optional<QString>>{missing}));
    const BatchResult refused = executor.execute(plan({deleted}), ws.scope);
    EXPECT_EQ(refused.skipped.at(deleted.id), missing);
    EXPECT_EQ(entry(executor, deleted.id).error, missing);

    // Moved by Kivo, renamed since: the undo of the move names the name it was moved under.
    Workspace other;
    const Uuid sorted = newUuid();
    const PlannedOperation moved = Workspace::move(sorted, other.file("b.png"), other.job.appending("Working/b.png"));
    OperationExecutor second = other.executor();
    ASSERT_EQ(second.execute(OperationPlan::make(sorted, {moved}), other.scope).completed, std::vector{moved.id});
    ASSERT_EQ(::rename(moved.destination.nativeBytes().c_str(),
                       other.job.appending("Working/Job-Post-B.png").nativeBytes().c_str()),
              0);
    const OperationPlan undo = second.undoPlan(sorted);
    ASSERT_EQ(undo.operations.size(), 1u);
    EXPECT_EQ(issues(second.preview(undo, other.scope)),
              (std::vector<std::optional<QString>>{QStringLiteral("b.png: ") + SystemErrorTexts::reason(ENOENT)}));
}

// Kivo itself renamed one of a batch's files in a later batch: the undo of the older batch names that
// file and the later batch as the history dates it. Undoing the later batch first brings the file back
// where the older undo expects it, and then the whole older batch undoes.
TEST_F(OperationExecutorTest, AnUndoBlockedByALaterBatchNamesItAndPassesOnceThatOneIsUndone) {
    const PlannedOperation kept = move("a.png", "Working");
    const PlannedOperation renamedLater = move("b.png", "Working");
    OperationExecutor executor = ws.executor();
    ASSERT_EQ(executor.execute(plan({kept, renamedLater}), ws.scope).completed.size(), 2u);
    const Uuid later = newUuid();
    const PlannedOperation rename = Workspace::move(later, renamedLater.destination,
                                                    ws.job.appending("Working/Job-Post-B.png"), OperationType::rename);
    ASSERT_EQ(executor.execute(OperationPlan::make(later, {rename}), ws.scope).completed, std::vector{rename.id});
    // An unrelated batch after it touches another file and is not the one named.
    const Uuid unrelated = newUuid();
    const PlannedOperation other = Workspace::move(unrelated, ws.file("c.png"), ws.job.appending("Working/c.png"));
    ASSERT_EQ(executor.execute(OperationPlan::make(unrelated, {other}), ws.scope).completed.size(), 1u);

    const Instant laterDate = executor.journal().entry(rename.id)->timestamp;
    const QString blocked = QStringLiteral("Chưa hoàn tác được b.png: lượt ") + DateText::brief(laterDate) +
                            QStringLiteral(" đã chuyển hoặc đổi tên tệp này sau đó. Hãy hoàn tác lượt đó trước.");
    const OperationPlan undo = executor.undoPlan(batch);
    ASSERT_EQ(undo.operations.size(), 2u);
    EXPECT_EQ(issues(executor.preview(undo, ws.scope)), (std::vector<std::optional<QString>>{blocked, std::nullopt}))
        << "newest first: b.png, then a.png";
    const JournalEntry* blocker = UndoBlockers::movedOnBy(undo.operations[0], executor.journal().document().entries);
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->operation.batchID, later);
    EXPECT_EQ(UndoBlockers::movedOnBy(undo.operations[1], executor.journal().document().entries), nullptr);

    ASSERT_EQ(executor.execute(executor.undoPlan(later), ws.scope).completed.size(), 1u);
    const OperationPlan whole = executor.undoPlan(batch);
    EXPECT_EQ(issues(executor.preview(whole, ws.scope)),
              (std::vector<std::optional<QString>>{std::nullopt, std::nullopt}))
        << "the later rename was undone, so nothing blocks the older batch any more";
    EXPECT_EQ(executor.execute(whole, ws.scope).completed.size(), 2u);
    EXPECT_TRUE(exists(kept.source));
    EXPECT_TRUE(exists(renamedLater.source));
}

TEST_F(OperationExecutorTest, EveryErrorOfTheMoverReachesTheRunAsTheFilesOwnText) {
    const int codes[] = {EPERM, EACCES, ENOENT,     EEXIST,    ENOTDIR, EISDIR,   ELOOP,  ENAMETOOLONG,
                         EXDEV, EBUSY,  EINTR,      ENOTEMPTY, EMLINK,  ENOSPC,   EDQUOT, EROFS,
                         EIO,   EINVAL, EOPNOTSUPP, ENODEV,    ESTALE,  ENOTCONN, ENOMEM, 4095};
    for (const int code : codes) {
        Workspace trial;
        const Uuid trialBatch = newUuid();
        const PlannedOperation operation = Workspace::move(trialBatch, trial.file("Tet2027_banner_1200x628 (1).jpg"),
                                                           trial.job.appending("Working/Tet2027-Banner1200x628.jpg"));
        OperationExecutor executor = trial.executor();
        // The preview's creation of the journal's file ends in one rename; the second is the mover's.
        sys::testing::failNth(sys::Call::rename, 2, code);
        const BatchResult result = executor.execute(OperationPlan::make(trialBatch, {operation}), trial.scope);
        sys::testing::reset();
        // A taken name is the destination's, every other failure the moving file's.
        const QString name = code == EEXIST ? operation.destination.name() : operation.source.name();
        const QString expected = name + QStringLiteral(": ") + SystemErrorTexts::reason(code);
        ASSERT_EQ(result.failed.size(), 1u) << code;
        EXPECT_EQ(result.failed.begin()->second, expected) << code;
        EXPECT_EQ(entry(executor, operation.id).error, expected) << code;
    }
}

TEST_F(OperationExecutorTest, AFolderThatCannotBeMadeIsNamedInsteadOfTheFile) {
    const PlannedOperation operation = move("a.png", "Export");
    OperationExecutor executor = ws.executor();
    // The journal's own folder is made by the first save, before the folder the move needs.
    executor.preview(plan({operation}), ws.scope);
    sys::testing::failNth(sys::Call::mkdir, 1, EACCES);
    const BatchResult result = executor.execute(plan({operation}), ws.scope);
    const QString expected = QStringLiteral("Export: Không có quyền truy cập");
    EXPECT_EQ(result.failed.at(operation.id), expected);
    EXPECT_EQ(entry(executor, operation.id).error, expected);
    const auto folder = std::ranges::find_if(executor.journal().document().entries, [](const JournalEntry& written) {
        return written.operation.type == OperationType::createDirectory;
    });
    ASSERT_NE(folder, executor.journal().document().entries.end());
    EXPECT_EQ(folder->error, expected);
}

// A batch opens each of its folders once, however many files it moves: every move reaches its
// folders through the descriptors the batch's checks opened.
TEST_F(OperationExecutorTest, ABatchOpensEachOfItsFoldersOnce) {
    OperationExecutor executor = ws.executor();
    // A first batch makes the journal's file and opens its log, as the session's first batch does.
    ASSERT_EQ(executor.execute(plan({move("first.png", "Working")}), ws.scope).completed.size(), 1u);
    const Uuid second = newUuid();
    std::vector<PlannedOperation> operations;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        operations.push_back(
            Workspace::move(second, ws.file(name), ws.job.appending(QStringLiteral("Working/") + name)));
    }
    // The inbox, then the job's "Working"; any open after those two fails.
    sys::testing::failFrom(sys::Call::open, 3, EMFILE);
    const BatchResult result = executor.execute(OperationPlan::make(second, operations), ws.scope);
    sys::testing::reset();
    EXPECT_EQ(result.completed.size(), operations.size());
    EXPECT_TRUE(result.failed.empty()) << result.failed.begin()->second.toStdString();
    for (const PlannedOperation& operation : operations) {
        EXPECT_TRUE(exists(operation.destination)) << operation.destination.name().toStdString();
    }
}

// The batch's checks run once, when it starts; what changes after them is refused or cannot do harm.
// A file saved again, or swapped for a link to a copy of it, is refused right before its rename, left
// as it is, and the batch goes on; so is one changed before a folder is made for it, which then leaves
// no folder behind. A name taken in the meantime is never replaced. A destination folder swapped for a
// link is never followed: the file goes into the folder that was checked, wherever that folder now is.
TEST_F(OperationExecutorTest, WhatChangesAfterTheBatchsChecksIsRefusedOrHarmless) {
    makeFolder(ws.job.appending("Export"));
    makeFolder(ws.dir / "Elsewhere");
    const PlannedOperation edited = move("edited.png", "Working");
    const PlannedOperation linked = move("linked.png", "Working");
    const PlannedOperation editedForNewFolder = move("edited.psd", "Assets");
    const PlannedOperation taken = move("taken.png", "Working");
    const PlannedOperation relinked = move("relinked.png", "Export");
    const PlannedOperation untouched = move("untouched.png", "Working");
    const FilePath copy = ws.dir / "Elsewhere/linked copy.png";
    bool changed = false;
    // The journal stamps the batch's entries after the checks, right before the first move.
    OperationExecutor executor(OperationJournal(ws.journalPath, [&] {
        if (!std::exchange(changed, true)) {
            writeFile(edited.source, "saved again");
            writeFile(editedForNewFolder.source, "saved again");
            EXPECT_EQ(::rename(linked.source.nativeBytes().c_str(), copy.nativeBytes().c_str()), 0);
            kivo::testing::makeSymlink(copy.path(), linked.source);
            writeFile(taken.destination, "someone else's");
            EXPECT_EQ(::rename(ws.job.appending("Export").nativeBytes().c_str(),
                               ws.job.appending("Export (old)").nativeBytes().c_str()),
                      0);
            kivo::testing::makeSymlink((ws.dir / "Elsewhere").path(), ws.job.appending("Export"));
        }
        return Instant::now();
    }));
    const BatchResult result =
        executor.execute(plan({edited, linked, editedForNewFolder, taken, relinked, untouched}), ws.scope);
    ASSERT_TRUE(changed);
    EXPECT_EQ(result.completed, (std::vector{relinked.id, untouched.id}));
    const QString sourceChanged = QStringLiteral("Source changed since the plan was created. File left untouched.");
    EXPECT_EQ(result.failed,
              (std::map<Uuid, QString>{{edited.id, sourceChanged},
                                       {linked.id, sourceChanged},
                                       {editedForNewFolder.id, sourceChanged},
                                       {taken.id, SystemError(EEXIST, QStringLiteral("taken.png")).description()}}));
    EXPECT_EQ(readFile(edited.source), "saved again");
    struct stat link {};
    ASSERT_EQ(::lstat(linked.source.nativeBytes().c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(readFile(copy), "bytes");
    EXPECT_FALSE(exists(linked.destination));
    EXPECT_FALSE(exists(ws.job.appending("Assets")));
    EXPECT_EQ(readFile(taken.source), "bytes");
    EXPECT_EQ(readFile(taken.destination), "someone else's");
    EXPECT_TRUE(exists(ws.job.appending("Export (old)/relinked.png")));
    EXPECT_EQ(listFolder(ws.dir / "Elsewhere"), QStringList{"linked copy.png"});
    for (const PlannedOperation& refused : {edited, linked, editedForNewFolder, taken}) {
        EXPECT_EQ(entry(executor, refused.id).status, OperationStatus::failed);
        EXPECT_EQ(entry(executor, refused.id).outcome, OperationOutcome::failed);
    }
    EXPECT_EQ(OperationJournal(ws.journalPath).document(), executor.journal().document());
}

// What a move costs the journal and the disk once the session's first batch has made the journal's
// file: its record flushed once, with the batch's entries, before the rename, and the folder it lands
// in flushed once after it; its last mark is written without a flush, and a journal opened after the
// run reads it. However the calls are counted, a second flush of either kind would fail here.
TEST_F(OperationExecutorTest, AOneFileBatchFlushesTheJournalOnceAndItsFolderOnce) {
    OperationExecutor executor = ws.executor();
    ASSERT_EQ(executor.execute(plan({move("first.png", "Working")}), ws.scope).completed.size(), 1u);
    const Uuid second = newUuid();
    const PlannedOperation operation = Workspace::move(second, ws.file("a.png"), ws.job.appending("Working/a.png"));
    sys::testing::failFrom(sys::Call::datasync, 2, EIO);
    sys::testing::failFrom(sys::Call::fsync, 2, EIO);
    const BatchResult result = executor.execute(OperationPlan::make(second, {operation}), ws.scope);
    sys::testing::reset();
    EXPECT_EQ(result.completed, std::vector{operation.id});
    EXPECT_TRUE(result.failed.empty()) << result.failed.begin()->second.toStdString();
    EXPECT_TRUE(exists(operation.destination));
    EXPECT_EQ(OperationJournal(ws.journalPath).entry(operation.id)->status, OperationStatus::completed);
}

// A data folder's journal as the version before this one wrote it (fixtures/journal-before, written by
// that version's executor: a batch of two moves into a folder it made and a refusal, folded into the
// file at the next start; then a rename, a move and that move's undo, left in the log as a session that
// ended leaves them). It opens with every batch in the history, what it did and whether it can be
// undone; each undo plan reverses what its batch moved; and folding the log writes the file that
// version wrote when it folded the same log, byte for byte.
TEST_F(OperationExecutorTest, AJournalWrittenByTheVersionBeforeOpensWithEveryBatchUndoable) {
    const FilePath fixtures = FilePath::absolute(QStringLiteral(KIVO_OPERATION_FIXTURES "/journal-before"));
    writeFile(ws.journalPath, readFile(fixtures / "journal.json"));
    writeFile(ws.journalLogPath, readFile(fixtures / "journal.json.log"));

    OperationExecutor executor = ws.executor();
    EXPECT_EQ(executor.journal().entriesWithLostRecords(), 0u);
    const std::vector<JournalEntry>& entries = executor.journal().document().entries;
    const std::vector<HistoryBatch> history = HistoryIndex::build(entries);
    ASSERT_EQ(history.size(), 4u);
    const HistoryBatch& undo = history[0];
    const HistoryBatch& undoneMove = history[1];
    const HistoryBatch& rename = history[2];
    const HistoryBatch& moves = history[3];
    EXPECT_EQ(std::tuple(moves.moved, moves.skipped, moves.failed, moves.canUndo), std::tuple(2, 1, 0, true));
    EXPECT_EQ(std::tuple(rename.renamed, rename.canUndo), std::tuple(1, true));
    EXPECT_EQ(std::tuple(undoneMove.undone, undoneMove.canUndo), std::tuple(1, false));
    EXPECT_EQ(std::tuple(undo.returned, undo.canUndo), std::tuple(1, false));
    for (const HistoryBatch& batch : history) {
        EXPECT_FALSE(batch.interrupted);
    }

    for (const HistoryBatch* batch : {&moves, &rename}) {
        const OperationPlan plan = executor.undoPlan(batch->id);
        EXPECT_EQ(plan.operations.size(), static_cast<std::size_t>(batch->moved + batch->renamed));
        for (const PlannedOperation& operation : plan.operations) {
            const JournalEntry* reversed = executor.journal().entry(*operation.reverses);
            ASSERT_NE(reversed, nullptr);
            EXPECT_EQ(reversed->status, OperationStatus::completed);
            EXPECT_EQ(operation.source, reversed->operation.destination);
            EXPECT_EQ(operation.destination, reversed->operation.source);
            EXPECT_EQ(operation.expected, reversed->operation.expected);
        }
    }
    EXPECT_TRUE(executor.undoPlan(undoneMove.id).operations.empty());

    const JournalDocument opened = executor.journal().document();
    executor.checkpointJournal();
    EXPECT_EQ(readFile(ws.journalPath), readFile(fixtures / "journal-folded.json"));
    EXPECT_EQ(readFile(ws.journalLogPath), QByteArray());
    EXPECT_EQ(OperationJournal(ws.journalPath).document(), opened);
}

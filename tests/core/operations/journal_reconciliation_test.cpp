#include "core/operations/operation_executor.h"

#include "core/base/errors.h"
#include "core/operations/history_index.h"
#include "core/operations/run_report.h"
#include "support/refusal.h"
#include "support/temp_dir.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::refusal;
using kivo::testing::Workspace;
using kivo::testing::writeFile;

namespace {

const QString interrupted = QStringLiteral("Interrupted operation; no retry. Inspect source and destination.");
const QString notRun = QStringLiteral("Interrupted before this operation ran. File left in place.");
const QString folderInterrupted =
    QStringLiteral("Interrupted directory operation. Folder preserved; inspect manually.");

// Where the planned file is when reconciliation looks.
enum class Found { atSource, atDestination, atBoth, nowhere, changedAtDestination };

class JournalReconciliationTest : public ::testing::Test {
protected:
    // A move of a file planned from the inbox into the job's "Working" folder, with the file left
    // where `found` says.
    PlannedOperation moveLeft(const QString& name, Found found) {
        const FilePath source = ws.file(name);
        const PlannedOperation operation = Workspace::move(batch, source, ws.job.appending("Working/" + name));
        const auto moveThere = [&] {
            ASSERT_EQ(::rename(source.nativeBytes().c_str(), operation.destination.nativeBytes().c_str()), 0);
        };
        switch (found) {
        case Found::atSource:
            break;
        case Found::atDestination:
            moveThere();
            break;
        case Found::atBoth:
            moveThere();
            ws.file(name);
            break;
        case Found::nowhere:
            ::unlink(source.nativeBytes().c_str());
            break;
        case Found::changedAtDestination:
            moveThere();
            writeFile(operation.destination, "longer bytes");
            break;
        }
        return operation;
    }

    // Writes a journal holding these entries, as a crash would have left it after a checkpoint.
    void craft(const std::vector<JournalEntry>& entries) {
        JournalDocument document;
        document.entries = entries;
        LocalStore<JournalDocument>(ws.journalPath, DocumentBounds::journal).save(document);
        ::unlink(ws.journalLogPath.nativeBytes().c_str());
    }
    static JournalEntry left(const PlannedOperation& operation, OperationStatus status) {
        return JournalEntry{operation, Instant{700'000'000}, status, std::nullopt, std::nullopt};
    }
    // Changes when anything is written to the journal: the file is replaced, or a record appended.
    std::pair<ino_t, off_t> journalWrites() const {
        struct stat file {
        }, log{};
        ::stat(ws.journalPath.nativeBytes().c_str(), &file);
        ::stat(ws.journalLogPath.nativeBytes().c_str(), &log);
        return {file.st_ino, log.st_size};
    }

    Workspace ws;
    Uuid batch = newUuid();
};

} // namespace

TEST_F(JournalReconciliationTest, SettlesEachInterruptedEntryOnceFromWhatTheDiskShows) {
    struct Case {
        const char* name;
        Found found;
        OperationStatus status;
        OperationStatus settled;
    };
    const std::vector<Case> cases{
        {"moved.png", Found::atDestination, OperationStatus::started, OperationStatus::completed},
        {"stayed.png", Found::atSource, OperationStatus::started, OperationStatus::failed},
        {"both.png", Found::atBoth, OperationStatus::started, OperationStatus::failed},
        {"lost.png", Found::nowhere, OperationStatus::started, OperationStatus::failed},
        {"edited.png", Found::changedAtDestination, OperationStatus::started, OperationStatus::failed},
        // A planned move is read from the disk too: its later records may be the ones lost.
        {"early.png", Found::atDestination, OperationStatus::planned, OperationStatus::completed},
        {"waiting.png", Found::atSource, OperationStatus::planned, OperationStatus::failed},
    };
    // Only a file still exactly where it was, with nothing at its destination, shows the operation never
    // began; any other failed one is left for review.
    const auto errorOf = [&](const Case& each) -> std::optional<QString> {
        if (each.settled != OperationStatus::failed) return std::nullopt;
        return each.found == Found::atSource ? notRun : interrupted;
    };
    std::vector<JournalEntry> entries;
    for (const Case& each : cases) {
        entries.push_back(left(moveLeft(each.name, each.found), each.status));
    }
    // One line for each way of settling, naming its files in journal order.
    const QStringList expectedMessages{RunReport::recovered({"moved.png", "early.png"}),
                                       RunReport::notRun({"stayed.png", "waiting.png"}),
                                       RunReport::interrupted({"both.png", "lost.png", "edited.png"})};
    // A folder creation is settled as failed without a message; the folder stays.
    makeFolder(ws.job.appending("Export"));
    entries.push_back(left(PlannedOperation{newUuid(), batch, ws.job, ws.job.appending("Export"), std::nullopt,
                                            OperationType::createDirectory, std::nullopt},
                           OperationStatus::started));
    craft(entries);
    const auto before = kivo::testing::listFolder(ws.job.appending("Working"));

    OperationExecutor executor = ws.executor();
    EXPECT_EQ(executor.reconcile(ws.scope), expectedMessages);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const JournalEntry& settled = executor.journal().document().entries[i];
        EXPECT_EQ(settled.status, cases[i].settled) << cases[i].name;
        EXPECT_EQ(settled.error, errorOf(cases[i])) << cases[i].name;
    }
    EXPECT_EQ(executor.journal().document().entries.back().status, OperationStatus::failed);
    EXPECT_EQ(executor.journal().document().entries.back().error, folderInterrupted);
    EXPECT_TRUE(exists(ws.job.appending("Export")));
    EXPECT_EQ(kivo::testing::listFolder(ws.job.appending("Working")), before) << "nothing is moved or retried";
    EXPECT_EQ(OperationJournal(ws.journalPath).document(), executor.journal().document());

    // Settled entries are never looked at again, and a journal with nothing to settle is not rewritten.
    const JournalDocument settled = executor.journal().document();
    const auto written = journalWrites();
    EXPECT_EQ(executor.reconcile(ws.scope), QStringList{});
    EXPECT_EQ(executor.journal().document(), settled);
    EXPECT_EQ(journalWrites(), written);
}

// The records that marked a move started and done may be lost however the log ended: in bytes it
// could not read (a crash amid an append), or cut cleanly at a record's boundary from outside, which
// leaves no trace. Either way the disk decides: the moved file comes back completed, with its undo.
TEST_F(JournalReconciliationTest, APlannedMoveWhoseRecordsWereLostIsSettledFromTheDisk) {
    for (const bool unreadBytes : {true, false}) {
        SCOPED_TRACE(unreadBytes ? "log ends in unread bytes" : "log cut at a record boundary");
        batch = newUuid();
        const QString tag = unreadBytes ? QStringLiteral("a") : QStringLiteral("b");
        const PlannedOperation moved = moveLeft("moved-" + tag + ".png", Found::atDestination);
        const PlannedOperation stayed = moveLeft("stayed-" + tag + ".png", Found::atSource);
        craft({left(moved, OperationStatus::planned), left(stayed, OperationStatus::planned)});
        if (unreadBytes) writeFile(ws.journalLogPath, "cut");

        OperationExecutor executor = ws.executor();
        EXPECT_EQ(executor.reconcile(ws.scope), (QStringList{RunReport::recovered({moved.destination.name()}),
                                                             RunReport::notRun({stayed.source.name()})}));
        EXPECT_EQ(executor.journal().entry(moved.id)->status, OperationStatus::completed);
        EXPECT_EQ(executor.journal().entry(stayed.id)->status, OperationStatus::failed);
        const std::vector<HistoryBatch> batches = HistoryIndex::build(executor.journal().document().entries);
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_EQ(batches[0].moved, 1);
        EXPECT_EQ(batches[0].unmoved, 1) << "the move that never began is not a failure";
        EXPECT_EQ(batches[0].failed, 0);
        EXPECT_TRUE(batches[0].canUndo);
        const OperationPlan undo = executor.undoPlan(batch);
        ASSERT_EQ(undo.operations.size(), 1u);
        EXPECT_EQ(executor.execute(undo, ws.scope).completed.size(), 1u);
        EXPECT_TRUE(exists(moved.source));
    }
}

// A log cut from outside at or inside its first record loses a whole batch: the journal holds nothing
// of it. The plan its owner saved tells which moves it held; those the disk shows done come back
// completed under the plan's batch, and can be undone. Nothing is claimed twice, and a move that never
// ran is not claimed at all.
TEST_F(JournalReconciliationTest, ABatchTheLogLostWholeIsRecoveredFromItsPlan) {
    for (const bool unreadBytes : {true, false}) {
        SCOPED_TRACE(unreadBytes ? "first record cut short" : "log cut before its first record");
        const QString tag = unreadBytes ? QStringLiteral("a") : QStringLiteral("b");
        const Uuid lost = newUuid();
        std::vector<PlannedOperation> moves;
        for (const char* name : {"one", "two", "three"}) {
            const QString file = tag + QStringLiteral("-") + QString::fromUtf8(name) + QStringLiteral(".png");
            moves.push_back(Workspace::move(lost, ws.file(file, file.toUtf8()), ws.job.appending("Export/" + file)));
        }
        const PlannedOperation waiting =
            Workspace::move(lost, ws.file(tag + "-four.png", "four"), ws.job.appending("Export/" + tag + "-four.png"));
        {
            OperationExecutor executor = ws.executor();
            executor.checkpointJournal();
            ASSERT_EQ(executor.execute(OperationPlan::make(lost, moves), ws.scope).completed.size(), 3u);
        }
        const QByteArray log = kivo::testing::readFile(ws.journalLogPath);
        ASSERT_GT(log.size(), 14);
        writeFile(ws.journalLogPath, unreadBytes ? log.first(14) : QByteArray());

        std::vector<PlannedOperation> saved = moves;
        saved.push_back(waiting);
        const OperationPlan plan = OperationPlan::make(lost, saved);
        OperationExecutor executor = ws.executor();
        EXPECT_EQ(executor.reconcile(ws.scope), QStringList{});
        EXPECT_TRUE(HistoryIndex::build(executor.journal().document().entries).empty() ||
                    HistoryIndex::build(executor.journal().document().entries).front().id != lost)
            << "the batch is gone";

        const OperationExecutor::DiskRecovery found = executor.foundOnDisk(plan, ws.scope, Instant::now());
        EXPECT_EQ(found.operations, moves);
        executor.recordRecovered(found, lost);
        EXPECT_TRUE(executor.foundOnDisk(plan, ws.scope, Instant::now()).operations.empty()) << "claimed once";
        EXPECT_EQ(executor.journal().entry(waiting.id), nullptr) << "a move that never ran is not claimed";
        EXPECT_EQ(OperationJournal(ws.journalPath).document(), executor.journal().document());

        const std::vector<HistoryBatch> batches = HistoryIndex::build(executor.journal().document().entries);
        ASSERT_FALSE(batches.empty());
        EXPECT_EQ(batches.front().id, lost);
        EXPECT_EQ(batches.front().moved, 3);
        EXPECT_TRUE(batches.front().canUndo);
        EXPECT_FALSE(batches.front().interrupted);
        const OperationPlan undo = executor.undoPlan(lost);
        EXPECT_EQ(undo.operations.size(), 3u);
        EXPECT_EQ(executor.execute(undo, ws.scope).completed.size(), 3u);
        for (const PlannedOperation& move : moves) {
            EXPECT_TRUE(exists(move.source)) << move.source.name().toStdString();
        }
        EXPECT_TRUE(exists(waiting.source));
    }
}

TEST_F(JournalReconciliationTest, EntriesOutsideTheGrantedFoldersWaitForTheirFolders) {
    const PlannedOperation operation = moveLeft("away.png", Found::atDestination);
    craft({left(operation, OperationStatus::started)});
    OperationExecutor executor = ws.executor();
    const AccessScope withoutHome{{ws.inbox}, {}};
    for (int scan = 0; scan < 2; ++scan) {
        EXPECT_EQ(executor.reconcile(withoutHome), QStringList{RunReport::reconnect({"away.png"})});
        EXPECT_EQ(executor.journal().document().entries[0].status, OperationStatus::started);
    }
    EXPECT_EQ(executor.reconcile(ws.scope), QStringList{RunReport::recovered({"away.png"})});
}

TEST_F(JournalReconciliationTest, ALinkOnAPathEndsReconciliation) {
    makeFolder(ws.dir / "Elsewhere");
    makeSymlink((ws.dir / "Elsewhere").path(), ws.job.appending("Linked"));
    const PlannedOperation operation = Workspace::move(batch, ws.file("a.png"), ws.job.appending("Linked/a.png"));
    craft({left(operation, OperationStatus::started)});
    OperationExecutor executor = ws.executor();
    EXPECT_EQ(refusal([&] { executor.reconcile(ws.scope); }),
              "Symbolic links are outside Kivo's safe operation scope: " + ws.job.appending("Linked").path());
    EXPECT_EQ(executor.journal().document().entries[0].status, OperationStatus::started);
}

TEST_F(JournalReconciliationTest, CompletedUndosMarkWhatTheyReversed) {
    // A move that completed, and the undo of it that had moved the file back when the process ended.
    const PlannedOperation original = moveLeft("back.png", Found::atSource);
    const PlannedOperation undo{newUuid(),         newUuid(),           original.destination, original.source,
                                original.expected, OperationType::undo, original.id};
    craft({left(original, OperationStatus::completed), left(undo, OperationStatus::started)});
    OperationExecutor executor = ws.executor();
    EXPECT_EQ(executor.reconcile(ws.scope), QStringList{RunReport::recovered({"back.png"})});
    EXPECT_EQ(executor.journal().entry(undo.id)->status, OperationStatus::completed);
    EXPECT_EQ(executor.journal().entry(original.id)->status, OperationStatus::undone);
    // Every later scan finds the undo already recorded and leaves the file alone.
    const auto written = journalWrites();
    EXPECT_EQ(executor.reconcile(ws.scope), QStringList{});
    EXPECT_EQ(journalWrites(), written);

    // Pass 2 repairs an undo whose completion was saved without the mark on what it reversed...
    craft({left(original, OperationStatus::completed), left(undo, OperationStatus::completed)});
    OperationExecutor repaired = ws.executor();
    EXPECT_EQ(repaired.reconcile(ws.scope), QStringList{});
    EXPECT_EQ(repaired.journal().entry(original.id)->status, OperationStatus::undone);
    // ...and refuses one that reverses an operation the journal does not hold.
    craft({left(undo, OperationStatus::completed)});
    OperationExecutor orphan = ws.executor();
    EXPECT_EQ(refusal([&] { orphan.reconcile(ws.scope); }), "Operation missing from journal.");
}

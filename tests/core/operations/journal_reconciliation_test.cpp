#include "core/operations/operation_executor.h"

#include "core/base/errors.h"
#include "core/operations/run_report.h"
#include "refusal.h"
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
        LocalStore<JournalDocument>(ws.journalPath).save(document);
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
        // A planned move had not begun, whatever the disk shows.
        {"early.png", Found::atDestination, OperationStatus::planned, OperationStatus::failed},
    };
    std::vector<JournalEntry> entries;
    for (const Case& each : cases) {
        entries.push_back(left(moveLeft(each.name, each.found), each.status));
    }
    // One line for each way of settling, naming its files in journal order.
    const QStringList expectedMessages{
        RunReport::recovered({"moved.png"}),
        RunReport::interrupted({"stayed.png", "both.png", "lost.png", "edited.png", "early.png"})};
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
        EXPECT_EQ(settled.error,
                  cases[i].settled == OperationStatus::failed ? std::optional(interrupted) : std::nullopt)
            << cases[i].name;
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

// When the log ended in bytes it could not read, the records that marked a move started and done may
// be among those lost: a `planned` entry is then settled from the disk as a `started` one is.
TEST_F(JournalReconciliationTest, APlannedMoveWhoseRecordsMayBeLostIsSettledFromTheDisk) {
    const PlannedOperation moved = moveLeft("moved.png", Found::atDestination);
    const PlannedOperation stayed = moveLeft("stayed.png", Found::atSource);
    craft({left(moved, OperationStatus::planned), left(stayed, OperationStatus::planned)});
    writeFile(ws.journalLogPath, "cut");

    OperationExecutor executor = ws.executor();
    EXPECT_EQ(executor.reconcile(ws.scope),
              (QStringList{RunReport::recovered({"moved.png"}), RunReport::interrupted({"stayed.png"})}));
    EXPECT_EQ(executor.journal().document().entries[0].status, OperationStatus::completed);
    EXPECT_EQ(executor.journal().document().entries[1].status, OperationStatus::failed);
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

// A crash at any step of a batch must leave every file exactly once, at its source or at its
// destination, and a journal that reconciliation settles to agree with where each file is.

#include "core/operations/folder_removal_texts.h"
#include "core/operations/history_index.h"
#include "core/operations/operation_executor.h"

#include "support/temp_dir.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kivo;
using kivo::testing::crashesAt;
using kivo::testing::exists;
using kivo::testing::makeFolder;
using kivo::testing::readFile;
using kivo::testing::TempDir;
using kivo::testing::Workspace;
using kivo::testing::writeFile;

namespace {

// The bytes of a journal file holding no entries and of a log of prepared moves elsewhere, together
// a little under the size at which the log is folded into the file: a batch's own records take it past.
struct FullLog {
    QByteArray file;
    QByteArray log;
};

const FullLog& fullLog() {
    static const FullLog full = [] {
        TempDir dir;
        const FilePath path = dir / "journal.json";
        OperationJournal journal(path);
        journal.checkpoint();
        const FilePath logPath = dir / "journal.json.log";
        const qint64 bound = OperationJournal::logBound(readFile(path).size());
        // Enough to pass the bound when the batch has prepared its moves and made its folder.
        constexpr qint64 room = 3'000;
        const Uuid batch = newUuid();
        const auto elsewhere = [&](int count) {
            std::vector<PlannedOperation> operations;
            for (int i = 0; i < count; ++i) {
                // Long names, so that few entries fill the log.
                const FilePath source = FilePath::absolute(
                    QStringLiteral("/elsewhere/%1 %2.pdf").arg(QString(100, u'ả'), newUuid().toString()));
                operations.push_back(
                    PlannedOperation{newUuid(), batch, source, source.parent().appending(QStringLiteral("Done")),
                                     FileIdentity{1, 2, 3, Instant{4}}, OperationType::move, std::nullopt});
            }
            return operations;
        };
        const auto logSize = [&] { return exists(logPath) ? readFile(logPath).size() : 0; };
        while (logSize() < bound - room - 100'000) journal.prepare(elsewhere(100));
        while (logSize() < bound - room) journal.prepare(elsewhere(1));
        return FullLog{readFile(path), readFile(logPath)};
    }();
    return full;
}

// Three moves into the job's "Export" folder, which does not exist yet.
struct CrashTrial {
    Workspace ws;
    Uuid batch = newUuid();
    OperationPlan plan;

    // With `fullLog`, the journal's log is near its bound, so that the batch folds it into the file.
    explicit CrashTrial(bool withFullLog = false) {
        if (withFullLog) {
            makeFolder(ws.journalPath.parent());
            writeFile(ws.journalPath, fullLog().file);
            writeFile(ws.journalLogPath, fullLog().log);
        }
        std::vector<PlannedOperation> operations;
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            operations.push_back(
                Workspace::move(batch, ws.file(name, name), ws.job.appending(QStringLiteral("Export/") + name)));
        }
        plan = OperationPlan::make(batch, std::move(operations));
    }

    // After the crash: reconcile as the next scan would, then hold the disk and the journal to each other.
    void check(const std::string& step) {
        JournalDocument settled;
        {
            OperationExecutor executor = ws.executor();
            executor.reconcile(ws.scope);
            settled = executor.journal().document();
            checkAgainstTheDisk(executor, step);
        }
        // The next start-up checkpoints the journal: then its file alone holds it.
        OperationJournal(ws.journalPath).checkpoint();
        EXPECT_EQ(LocalStore<JournalDocument>(ws.journalPath, DocumentBounds::journal).load(JournalDocument{}), settled)
            << step;
        EXPECT_TRUE(!exists(ws.journalLogPath) || readFile(ws.journalLogPath).isEmpty()) << step;
    }

    void checkAgainstTheDisk(const OperationExecutor& executor, const std::string& step) {
        for (const PlannedOperation& operation : plan.operations) {
            const bool atSource = exists(operation.source);
            const bool atDestination = exists(operation.destination);
            EXPECT_NE(atSource, atDestination) << step << ": " << operation.source.name().toStdString();
            EXPECT_EQ(readFile(atSource ? operation.source : operation.destination), operation.source.name().toUtf8())
                << step;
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

// Every journal checkpoint ends in the rename of its new file over the old one, every move in the
// rename of the file itself, and the folder in its mkdir: ending the process right after each of them
// visits every step of the batch that changes a file.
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
    // The preview's creation of the journal's file, then the three moves: a batch never rewrites the file.
    EXPECT_EQ(steps, 1 + 3);

    CrashTrial trial;
    ASSERT_TRUE(crashesAt(sys::Call::mkdir, 2, [&] { trial.ws.executor().execute(trial.plan, trial.ws.scope); }));
    trial.check("after the folder's mkdir");
}

// Every change of the journal is a record appended and then flushed. Ending the process after each
// append and flush visits every moment between the journal's steps.
TEST(CrashSafetyTest, EveryStepOfTheJournalReconcilesToOnePlaceForEachFile) {
    // (A batch that does not fold the log truncates nothing: the fold's own steps are the next test's.)
    const std::pair<sys::Call, const char*> calls[] = {
        {sys::Call::append, "append"}, {sys::Call::datasync, "flush"}, {sys::Call::fsync, "fsync"}};
    for (const auto& [call, name] : calls) {
        int steps = 0;
        for (int nth = 1;; ++nth) {
            CrashTrial trial;
            const bool crashed = crashesAt(call, nth, [&] { trial.ws.executor().execute(trial.plan, trial.ws.scope); });
            trial.check(std::string("after ") + name + " " + std::to_string(nth));
            if (!crashed) break;
            ++steps;
        }
        if (call == sys::Call::append) {
            // The batch's prepare with the folder's prepare and `started`, the folder's `completed`, one
            // per move (each move's `completed` goes with the next move's `started`) and the last
            // `completed` with the run's closing flush.
            EXPECT_EQ(steps, 1 + 1 + 3 + 1);
        }
        EXPECT_GT(steps, 0) << name;
    }
}

// A failed append or flush at any step: the run records it or stops, memory and the disk agree
// throughout, and every file is in one place.
TEST(CrashSafetyTest, AFailedAppendOrFlushAtAnyStepKeepsMemoryAndDiskInStep) {
    for (const sys::Call call : {sys::Call::append, sys::Call::datasync}) {
        for (int nth = 1;; ++nth) {
            const std::string step = (call == sys::Call::append ? "append " : "flush ") + std::to_string(nth);
            CrashTrial trial;
            bool failed = false;
            {
                OperationExecutor executor = trial.ws.executor();
                sys::testing::failNth(call, nth, EIO);
                try {
                    failed = !executor.execute(trial.plan, trial.ws.scope).failed.empty();
                } catch (const std::exception&) {
                    failed = true;
                }
                sys::testing::reset();
                EXPECT_EQ(OperationJournal(trial.ws.journalPath).document(), executor.journal().document()) << step;
            }
            trial.check(step);
            if (!failed) break;
        }
    }
}

// A batch whose records take the log past its bound folds it into the file on the way: a checkpoint
// flushes its new file before the rename and the file and folder after it, then empties the log.
// Ending the process after each step of the batch, the fold's among them, leaves every file in one
// place and a journal that holds each record once, whether the log was emptied or not.
TEST(CrashSafetyTest, EveryStepOfABatchThatFoldsTheLogReconcilesToOnePlaceForEachFile) {
    const std::pair<sys::Call, const char*> calls[] = {{sys::Call::append, "append"},
                                                       {sys::Call::datasync, "flush"},
                                                       {sys::Call::fsync, "fsync"},
                                                       {sys::Call::rename, "rename"},
                                                       {sys::Call::truncate, "truncation"}};
    for (const auto& [call, name] : calls) {
        int steps = 0;
        for (int nth = 1;; ++nth) {
            CrashTrial trial(true);
            const bool crashed = crashesAt(call, nth, [&] { trial.ws.executor().execute(trial.plan, trial.ws.scope); });
            if (!crashed) {
                EXPECT_LT(readFile(trial.ws.journalLogPath).size(), fullLog().log.size())
                    << name << ": the batch folded the log";
            }
            trial.check(std::string("after ") + name + " " + std::to_string(nth));
            if (!crashed) break;
            ++steps;
        }
        EXPECT_GT(steps, 0) << name;
    }
}

// The checkpoint of a start-up folds what the last session appended: ending the process after each of
// its steps leaves the journal as it was.
TEST(CrashSafetyTest, EveryStepOfAStartUpCheckpointKeepsTheJournal) {
    CrashTrial ran;
    ran.ws.executor().execute(ran.plan, ran.ws.scope);
    const JournalDocument before = OperationJournal(ran.ws.journalPath).document();
    const QByteArray file = readFile(ran.ws.journalPath);
    const QByteArray log = readFile(ran.ws.journalLogPath);
    ASSERT_FALSE(log.isEmpty());

    for (const sys::Call call :
         {sys::Call::open, sys::Call::fsync, sys::Call::rename, sys::Call::truncate, sys::Call::datasync}) {
        for (int nth = 1;; ++nth) {
            writeFile(ran.ws.journalPath, file);
            writeFile(ran.ws.journalLogPath, log);
            const bool crashed = crashesAt(call, nth, [&] { OperationJournal(ran.ws.journalPath).checkpoint(); });
            const std::string step = "call " + std::to_string(static_cast<int>(call)) + ", " + std::to_string(nth);
            EXPECT_EQ(OperationJournal(ran.ws.journalPath).document(), before) << step;
            if (!crashed) {
                EXPECT_TRUE(readFile(ran.ws.journalLogPath).isEmpty()) << step;
                EXPECT_EQ(
                    LocalStore<JournalDocument>(ran.ws.journalPath, DocumentBounds::journal).load(JournalDocument{}),
                    before)
                    << step;
                break;
            }
        }
    }
}

namespace {

// Six files moved into new folders of the job ("Export", with "Sub1" to "Sub3" inside, two files
// each), then the undo of that batch, which moves them back and removes the four folders.
struct UndoTrial {
    Workspace ws;
    Uuid batch = newUuid();
    std::vector<PlannedOperation> moves;
    std::vector<FilePath> created;
    OperationPlan undo;

    UndoTrial() {
        for (int i = 0; i < 6; ++i) {
            const QString name = QStringLiteral("file%1.png").arg(i);
            moves.push_back(Workspace::move(batch, ws.file(name, name.toUtf8()),
                                            ws.job.appending(QStringLiteral("Export/Sub%1/").arg(i / 2 + 1) + name)));
        }
        OperationExecutor executor = ws.executor();
        const BatchResult ran = executor.execute(OperationPlan::make(batch, moves), ws.scope);
        EXPECT_EQ(ran.completed.size(), moves.size());
        for (const JournalEntry& entry : executor.journal().document().entries) {
            if (entry.operation.type == OperationType::createDirectory) created.push_back(entry.operation.destination);
        }
        EXPECT_EQ(created.size(), 4u);
        undo = executor.undoPlan(batch);
    }

    // After the crash, reconcile as the next scan would: every file is in one place, the journal says
    // where, and no folder the batch created is left behind empty, whichever folders the undo removed
    // before it ended and whichever were left for the reconciliation.
    QStringList check(const std::string& step, std::vector<RecoveryNote>* notes = nullptr) {
        QStringList messages;
        {
            OperationExecutor executor = ws.executor();
            messages = executor.reconcile(ws.scope, notes);
            EXPECT_TRUE(executor.reconcile(ws.scope).isEmpty()) << step << ": settled once";
            const std::vector<JournalEntry>& entries = executor.journal().document().entries;
            for (const PlannedOperation& move : moves) {
                const bool back = exists(move.source);
                EXPECT_NE(back, exists(move.destination)) << step;
                EXPECT_EQ(executor.journal().entry(move.id)->status,
                          back ? OperationStatus::undone : OperationStatus::completed)
                    << step;
            }
            for (const JournalEntry& entry : entries) {
                const PlannedOperation& operation = entry.operation;
                if (operation.type == OperationType::createDirectory) {
                    const bool there = exists(operation.destination);
                    EXPECT_EQ(entry.status, there ? OperationStatus::completed : OperationStatus::undone) << step;
                    EXPECT_TRUE(!there || !kivo::testing::listFolder(operation.destination).isEmpty())
                        << step << ": " << operation.destination.name().toStdString() << " left empty";
                }
                EXPECT_NE(entry.status, OperationStatus::planned) << step;
                EXPECT_NE(entry.status, OperationStatus::started) << step;
            }
            for (const HistoryBatch& batch : HistoryIndex::build(entries)) {
                EXPECT_FALSE(
                    batch.interrupted && batch.id == undo.id &&
                    std::ranges::all_of(moves, [&](const PlannedOperation& move) { return exists(move.source); }))
                    << step << ": a finished undo is no longer shown cut short";
            }
        }
        OperationJournal(ws.journalPath).checkpoint();
        return messages;
    }
};

} // namespace

// A kill before each of an undo's folder removals: the removals still to come were written ahead with
// the undo, so History shows the undo as cut short until the next scan, whose reconciliation removes
// the folders that are still empty and says so in one line that counts and names them.
TEST(CrashSafetyTest, AnUndoKilledBeforeEachFolderRemovalIsFinishedByTheNextScan) {
    int steps = 0;
    for (int removed = 0;; ++removed) {
        const std::string step = "after removal " + std::to_string(removed);
        UndoTrial trial;
        // Before the first removal is right after the last file moved back.
        const bool crashed = removed == 0 ? crashesAt(sys::Call::rename, int(trial.moves.size()),
                                                      [&] { trial.ws.executor().execute(trial.undo, trial.ws.scope); })
                                          : crashesAt(sys::Call::unlink, removed,
                                                      [&] { trial.ws.executor().execute(trial.undo, trial.ws.scope); });
        // The folders still there, in the order the undo was to remove them.
        QStringList left;
        std::vector<RecoveryNote> notes;
        if (crashed) {
            const std::vector<JournalEntry> entries = OperationJournal(trial.ws.journalPath).document().entries;
            const std::vector<HistoryBatch> batches = HistoryIndex::build(entries);
            ASSERT_FALSE(batches.empty());
            EXPECT_EQ(batches.front().id, trial.undo.id);
            EXPECT_TRUE(batches.front().interrupted) << step;
            for (const JournalEntry& entry : entries) {
                if (entry.operation.type == OperationType::removeDirectory && exists(entry.operation.destination)) {
                    left << entry.operation.destination.name();
                }
            }
        }
        const QStringList messages = trial.check(step, &notes);
        for (const FilePath& folder : trial.created) {
            EXPECT_FALSE(exists(folder)) << step << ": " << folder.name().toStdString();
        }
        if (!crashed) {
            EXPECT_TRUE(messages.isEmpty()) << step;
            break;
        }
        // Each folder the undo had not removed yet was removed by the reconciliation, all told in one line
        // about the undo (a kill right after the last removal leaves nothing to tell).
        EXPECT_EQ(left.size(), int(trial.created.size()) - removed) << step;
        std::vector<RecoveryNote> told;
        if (!left.isEmpty()) told.push_back({trial.undo.id, FolderRemovalTexts::finished(left)});
        EXPECT_EQ(notes, told) << step;
        const auto folderLines = std::ranges::count_if(
            messages, [](const QString& line) { return line.contains(QStringLiteral("thư mục")); });
        EXPECT_EQ(folderLines, told.size()) << step << ": " << messages.join('\n').toStdString();
        if (!left.isEmpty()) {
            EXPECT_TRUE(messages.contains(told.front().text)) << step;
        }
        ++steps;
    }
    EXPECT_EQ(steps, 1 + 4);
}

// An undo killed before it moved every file back: the folders still holding a file it never got to
// stay, and the one line about them says so, not that something else was put there; a folder it had
// emptied goes, in a line of its own.
TEST(CrashSafetyTest, AnUndoKilledMidwayKeepsTheFoldersItNeverEmptiedAndSaysWhy) {
    UndoTrial trial;
    ASSERT_TRUE(crashesAt(sys::Call::rename, 2, [&] { trial.ws.executor().execute(trial.undo, trial.ws.scope); }));
    // The newest two files went back first, from the third folder.
    std::vector<RecoveryNote> notes;
    const QStringList messages = trial.check("after 2 of 6 files moved back", &notes);
    QStringList removed;
    QStringList kept;
    {
        const OperationJournal journal(trial.ws.journalPath);
        for (const JournalEntry& entry : journal.document().entries) {
            if (entry.operation.type == OperationType::removeDirectory) {
                (exists(entry.operation.destination) ? kept : removed) << entry.operation.destination.name();
            }
        }
    }
    EXPECT_EQ(removed, QStringList{"Sub3"});
    EXPECT_EQ(kept, (QStringList{"Sub1", "Sub2", "Export"}));
    const QStringList lines{FolderRemovalTexts::finished(removed),
                            FolderRemovalTexts::keptAll(kept, FolderRemovalTexts::stillHoldsReason)};
    for (const QString& line : lines) {
        EXPECT_TRUE(messages.contains(line)) << messages.join('\n').toStdString();
    }
    EXPECT_FALSE(messages.join('\n').contains(FolderRemovalTexts::notEmptyReason));
    EXPECT_EQ(notes, (std::vector<RecoveryNote>{{trial.undo.id, lines[0]}, {trial.undo.id, lines[1]}}));
}

// Ending the process after every flush of the undo's journal visits every moment between its records,
// the files' moves back included: whatever moved is settled, and no created folder stays behind empty.
TEST(CrashSafetyTest, AnUndoKilledAfterAnyJournalFlushLeavesNoCreatedFolderEmpty) {
    int steps = 0;
    for (int nth = 1;; ++nth) {
        UndoTrial trial;
        const bool crashed =
            crashesAt(sys::Call::datasync, nth, [&] { trial.ws.executor().execute(trial.undo, trial.ws.scope); });
        trial.check("after flush " + std::to_string(nth));
        if (!crashed) break;
        ++steps;
    }
    EXPECT_GT(steps, int(4 + 6));
}

// A crash at any step of a batch must leave every file exactly once, at its source or at its
// destination, and a journal that reconciliation settles to agree with where each file is.

#include "core/operations/operation_executor.h"

#include "support/temp_dir.h"
#include "workspace.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(LocalStore<JournalDocument>(ws.journalPath).load(JournalDocument{}), settled) << step;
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
                EXPECT_EQ(LocalStore<JournalDocument>(ran.ws.journalPath).load(JournalDocument{}), before) << step;
                break;
            }
        }
    }
}

#include "app/engine_link/parallel_jobs.h"

#include "core/base/errors.h"
#include "core/metadata/metadata.h"
#include "support/temp_dir.h"
#include "support/thrown_text.h"

#include <gtest/gtest.h>

#include <QThread>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using namespace kivo;
using kivo::testing::TempDir;
using kivo::testing::thrownText;
using kivo::testing::writeFile;

TEST(ParallelJobs, RunsEveryJobOnceAndAnswersWhatTheSequentialRunnerAnswers) {
    // Earlier jobs finish last, so each answer must be stored by index, not by finishing order.
    const auto answers = [](const DuplicateFinder::JobRunner& runner, std::size_t count) {
        std::vector<QString> answer(count);
        std::vector<std::atomic<int>> runs(count);
        std::mutex seen;
        std::set<DuplicateFinder::Buffers*> buffers;
        runner(count,
               [&](std::size_t index, DuplicateFinder::Buffers& own, const DuplicateFinder::Cancellation&) {
                   own.first.assign(8, 'b');
                   std::this_thread::sleep_for(std::chrono::milliseconds(index < 4 ? 30 : 1));
                   answer[index] = QStringLiteral("job %1").arg(index);
                   ++runs[index];
                   const std::lock_guard lock(seen);
                   buffers.insert(&own);
               },
               {});
        for (const std::atomic<int>& count : runs) EXPECT_EQ(count.load(), 1);
        // One set of buffers a worker, kept from job to job.
        EXPECT_LE(buffers.size(), 4u);
        return answer;
    };
    EXPECT_EQ(answers(parallelJobs, 37), answers(DuplicateFinder::sequentialJobs, 37));
    EXPECT_TRUE(answers(parallelJobs, 0).empty());

    // And the whole search over real files, sets, ids and order included.
    TempDir dir;
    std::vector<FileRecord> files;
    for (int i = 0; i < 24; ++i) {
        const FilePath path = dir / QStringLiteral("f%1.bin").arg(i, 2, 10, QChar(u'0'));
        writeFile(path, QByteArray(1000 + 10 * (i % 3), char('a' + i % 5)));
        files.push_back(Metadata::record(path, dir.path()));
    }
    const std::vector<FileGroup> sequential = DuplicateFinder::groups(files);
    EXPECT_EQ(sequential.size(), 9u);
    EXPECT_EQ(DuplicateFinder::groups(files, {}, parallelJobs), sequential);
}

TEST(ParallelJobs, ReportsTheFirstFailingJobsErrorAndAbandonsTheJobsAfterIt) {
    // Record 7 fails once a record after it has started, record 3 only after the records after 7 were
    // told to stop: each waits for the step before it, not for a time a busy machine may overrun.
    std::atomic<int> startedAfterSeven = 0;
    std::atomic<int> stopped = 0;
    const auto waitUntil = [](const auto& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    const DuplicateFinder::Job job = [&](std::size_t index, DuplicateFinder::Buffers&,
                                         const DuplicateFinder::Cancellation& stop) {
        if (index == 3) {
            waitUntil([&] { return stopped.load() > 0; });
            throw KivoError(QStringLiteral("record 3 failed"));
        }
        if (index == 7) {
            waitUntil([&] { return startedAfterSeven.load() > 0; });
            throw KivoError(QStringLiteral("record 7 failed"));
        }
        if (index > 7) {
            ++startedAfterSeven;
            waitUntil([&] { return stop(); });
            if (stop()) {
                ++stopped;
                throw Cancelled();
            }
        }
    };
    if (QThread::idealThreadCount() < 3) {
        GTEST_SKIP() << "needs three workers";
    }
    EXPECT_EQ(thrownText([&] { parallelJobs(20, job, {}); }), "record 3 failed");
    EXPECT_GE(stopped.load(), 1) << "a record after the failure went on to its end";
}

TEST(ParallelJobs, ACancelledRunStopsEveryWorkerBeforeItReturns) {
    TempDir dir;
    std::vector<FileRecord> files;
    for (int i = 0; i < 8; ++i) {
        const FilePath path = dir / QStringLiteral("large %1.psd").arg(i);
        writeFile(path);
        ASSERT_EQ(::truncate(path.nativeBytes().c_str(), off_t(256) << 20), 0);
        files.push_back(Metadata::record(path, dir.path()));
    }
    std::atomic<int> running = 0;
    std::atomic<int> checks = 0;
    // The finder's own jobs, counted in and out, so the test sees whether one still runs.
    const DuplicateFinder::JobRunner tracked = [&](std::size_t count, const DuplicateFinder::Job& job,
                                                   const DuplicateFinder::Cancellation& cancellation) {
        const DuplicateFinder::Job counted = [&](std::size_t index, DuplicateFinder::Buffers& buffers,
                                                 const DuplicateFinder::Cancellation& check) {
            struct Leave {
                std::atomic<int>& running;
                ~Leave() { --running; }
            };
            ++running;
            const Leave leave{running};
            job(index, buffers, check);
        };
        parallelJobs(count, counted, cancellation);
    };
    bool cancelled = false;
    try {
        // Past the first blocks (the start, then two checks for each file), into the whole files.
        DuplicateFinder::groups(
            files, [&] { return ++checks > 40; }, tracked);
    } catch (const Cancelled&) {
        cancelled = true;
    }
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(running.load(), 0) << "a worker was still hashing when the runner returned";
    // Each worker asks once more at most after the first true answer.
    EXPECT_LE(checks.load(), 40 + 4) << "the workers read on after the cancellation";
}

/*
 * Compares parallelDigests with the sequential runner and checks how it behaves when a digest
 * fails or the run is cancelled. It is tried directly on made-up records and also as the runner
 * inside DuplicateFinder::groups on real files. The failure and cancellation tests use atomic
 * counters to order the workers and to see whether one is still busy.
 */
#include "app/engine_link/parallel_digests.h"

#include "core/base/errors.h"
#include "core/metadata/metadata.h"
#include "support/temp_dir.h"
#include "support/thrown_text.h"

#include <gtest/gtest.h>

#include <QThread>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace kivo;
using kivo::testing::TempDir;
using kivo::testing::thrownText;
using kivo::testing::writeFile;

namespace {

std::vector<FileRecord> records(int count) {
    std::vector<FileRecord> result;
    for (int i = 0; i < count; ++i) {
        const FilePath url = FilePath::absolute(QStringLiteral("/files/%1").arg(i));
        // The paths need not exist: the digests used with these records read only the file name,
        // which is the index that indexOf recovers.
        result.push_back(FileRecord{url, url.parent(), FileIdentity{1, std::uint64_t(i), 1, Instant{0}}, {}, {}});
    }
    return result;
}

int indexOf(const FileRecord& record) {
    return record.filename().toInt();
}

} // namespace

TEST(ParallelDigests, AnswersWhatTheSequentialRunnerAnswersInRecordOrder) {
    // Later records finish first, so the answer is right only if it is put back in record order.
    const DuplicateFinder::DigestOne slowFirst = [](const FileRecord& record, std::vector<char>& buffer,
                                                    const DuplicateFinder::Cancellation&) {
        buffer.assign(8, 'b');
        std::this_thread::sleep_for(std::chrono::milliseconds(indexOf(record) < 4 ? 30 : 1));
        return QStringLiteral("digest of ") + record.filename();
    };
    const std::vector<FileRecord> many = records(37);
    EXPECT_EQ(parallelDigests(many, slowFirst, {}), DuplicateFinder::sequentialDigests(many, slowFirst, {}));
    EXPECT_TRUE(parallelDigests({}, slowFirst, {}).empty());

    // And the whole search over real files, sets, ids and order included.
    TempDir dir;
    std::vector<FileRecord> files;
    for (int i = 0; i < 24; ++i) {
        const FilePath path = dir / QStringLiteral("f%1.bin").arg(i, 2, 10, QChar(u'0'));
        writeFile(path, QByteArray(1000 + 10 * (i % 3), char('a' + i % 5)));
        files.push_back(Metadata::record(path, dir.path()));
    }
    const std::vector<FileGroup> sequential = DuplicateFinder::groups(files);
    // Size repeats every 3 files and content every 5, so files match when their numbers differ by
    // 15. Of 24 files, 0 to 8 pair with 15 to 23, which gives 9 sets; 9 to 14 stay single.
    EXPECT_EQ(sequential.size(), 9u);
    EXPECT_EQ(DuplicateFinder::groups(files, {}, parallelDigests), sequential);
}

TEST(ParallelDigests, ReportsTheFirstFailingRecordsErrorAndAbandonsTheRecordsAfterIt) {
    // Record 7 fails once a record after it has started, record 3 only after the records after 7 were
    // told to stop: each waits for the step before it, not for a time a busy machine may overrun.
    std::atomic<int> startedAfterSeven = 0;
    std::atomic<int> stopped = 0;
    const auto waitUntil = [](const auto& done) {
        // The limit only keeps a broken runner from hanging the test; normally the awaited step
        // ends the wait.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    const DuplicateFinder::DigestOne digestOne = [&](const FileRecord& record, std::vector<char>&,
                                                     const DuplicateFinder::Cancellation& stop) {
        const int index = indexOf(record);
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
            // Asked again because the wait may also have ended at its time limit.
            if (stop()) {
                ++stopped;
                throw Cancelled();
            }
        }
        return record.filename();
    };
    // Record 3 holds one worker and record 7 another, so a third is needed to start a record after
    // 7.
    if (QThread::idealThreadCount() < 3) {
        GTEST_SKIP() << "needs three workers";
    }
    // Record 7 fails first in time, but the lowest failing record is the one reported, as in a
    // sequential run. Records before a failure must therefore be allowed to finish.
    EXPECT_EQ(thrownText([&] { parallelDigests(records(20), digestOne, {}); }), "record 3 failed");
    EXPECT_GE(stopped.load(), 1) << "a record after the failure went on to its end";
}

TEST(ParallelDigests, ACancelledRunStopsEveryWorkerBeforeItReturns) {
    TempDir dir;
    std::vector<FileRecord> files;
    for (int i = 0; i < 8; ++i) {
        const FilePath path = dir / QStringLiteral("large %1.psd").arg(i);
        writeFile(path);
        // 256 MiB each without writing data. Equal sizes force the finder to read the contents.
        ASSERT_EQ(::truncate(path.nativeBytes().c_str(), off_t(256) << 20), 0);
        files.push_back(Metadata::record(path, dir.path()));
    }
    std::atomic<int> running = 0;
    std::atomic<int> checks = 0;
    // The finder's own digests, counted in and out, so the test sees whether one still runs.
    const DuplicateFinder::DigestRunner tracked = [&](const std::vector<FileRecord>& records,
                                                      const DuplicateFinder::DigestOne& digestOne,
                                                      const DuplicateFinder::Cancellation& cancellation) {
        const DuplicateFinder::DigestOne counted = [&](const FileRecord& record, std::vector<char>& buffer,
                                                       const DuplicateFinder::Cancellation& check) {
            struct Leave {
                std::atomic<int>& running;
                // Done in a destructor so that a digest left by an exception, such as Cancelled,
                // is counted out too.
                ~Leave() { --running; }
            };
            ++running;
            const Leave leave{running};
            return digestOne(record, buffer, check);
        };
        return parallelDigests(records, counted, cancellation);
    };
    bool cancelled = false;
    try {
        // The first 12 checks answer false and the 13th is the first to answer true. With up to
        // four workers each seeing true once, the total may reach 16.
        DuplicateFinder::groups(files, [&] { return ++checks > 12; }, tracked);
    } catch (const Cancelled&) {
        cancelled = true;
    }
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(running.load(), 0) << "a worker was still hashing when the runner returned";
    // Each worker asks once more at most after the first true answer.
    EXPECT_LE(checks.load(), 12 + 4) << "the workers read on after the cancellation";
}

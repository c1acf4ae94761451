// A batch of 1,000 moves through the executor, with the journal holding no earlier entries and then
// 10,000 of them, against the least those moves can cost: one renameat2 and one folder flush per file.
// All three run side by side in one run, over the same files on the same volume.

#include "core/metadata/metadata.h"
#include "core/operations/operation_executor.h"
#include "core/persistence/local_store.h"
#include "median_reporter.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h> // RENAME_NOREPLACE
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace kivo;

constexpr int moveCount = 1'000;
constexpr int earlierEntryCount = 10'000;

struct Fixture {
    std::string root;
    FilePath inbox;
    FilePath working;
    FilePath journalPath;
    AccessScope scope;
    OperationPlan plan;
    QByteArray earlierJournal; // 10,000 settled entries, as a long-used journal holds them
};

Fixture fixture;

[[noreturn]] void fail(const char* what) {
    std::perror(what);
    std::exit(1);
}

std::string fileName(int i) {
    return "Ảnh chụp " + std::to_string(i) + " bản cuối.png";
}

// Renames every file from one folder to the other, outside the timed part.
void moveAll(const FilePath& from, const FilePath& to) {
    for (int i = 0; i < moveCount; ++i) {
        const std::string name = fileName(i);
        if (::rename((from.nativeBytes() + "/" + name).c_str(), (to.nativeBytes() + "/" + name).c_str()) != 0) {
            fail("rename back");
        }
    }
}

JournalDocument earlierDocument() {
    JournalDocument document;
    const FilePath elsewhere = FilePath::absolute(QStringLiteral("/home/user/Downloads"));
    const FilePath job = FilePath::absolute(QStringLiteral("/home/user/Projects/Older Job/Working"));
    Uuid batch;
    for (int i = 0; i < earlierEntryCount; ++i) {
        if (i % 20 == 0) batch = newUuid();
        const QString name = QStringLiteral("Tài liệu cũ %1.pdf").arg(i);
        const PlannedOperation operation{newUuid(),       batch, elsewhere.appending(name), job.appending(name),
                                         FileIdentity{66306, 1'000'000u + static_cast<unsigned>(i), 48'213, Instant{7.2e8 + i}},
                                         OperationType::move, std::nullopt};
        document.entries.push_back(JournalEntry{operation, Instant{7.3e8 + i}, OperationStatus::completed, {}, {}});
    }
    return document;
}

void makeFixture() {
    std::string pattern = QDir::tempPath().toStdString() + "/kivo-bench-journal-XXXXXX";
    if (!::mkdtemp(pattern.data())) fail("mkdtemp");
    fixture.root = pattern;
    const FilePath root = FilePath::absolute(QString::fromStdString(pattern));
    fixture.inbox = root.appending(QStringLiteral("Inbox"));
    const FilePath home = root.appending(QStringLiteral("Projects"));
    fixture.working = home.appending(QStringLiteral("Job/Working"));
    fixture.journalPath = root.appending(QStringLiteral("Data/journal.json"));
    std::filesystem::create_directories(fixture.inbox.nativeBytes());
    std::filesystem::create_directories(fixture.working.nativeBytes());
    std::filesystem::create_directories(fixture.journalPath.parent().nativeBytes());
    fixture.scope = AccessScope{{fixture.inbox}, {home}};

    // Written a minute ago, so the files are settled enough to move.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
    const Uuid batch = newUuid();
    std::vector<PlannedOperation> operations;
    for (int i = 0; i < moveCount; ++i) {
        const QString name = QString::fromStdString(fileName(i));
        const FilePath source = fixture.inbox.appending(name);
        const int fd = ::open(source.nativeBytes().c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, "pixels", 6) != 6 || ::futimens(fd, times) != 0) fail("create");
        ::close(fd);
        // A rename keeps inode and modification time, so the plan stays valid after each round trip.
        operations.push_back(PlannedOperation{newUuid(), batch, source, fixture.working.appending(name),
                                              Metadata::identity(source), OperationType::move, std::nullopt});
    }
    fixture.plan = OperationPlan::make(batch, std::move(operations));
    fixture.earlierJournal = json::encodeDocument(earlierDocument());
}

void BM_BareRenames(benchmark::State& state) {
    const int from = ::open(fixture.inbox.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int to = ::open(fixture.working.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (auto _ : state) {
        for (int i = 0; i < moveCount; ++i) {
            const std::string name = fileName(i);
            if (::syscall(SYS_renameat2, from, name.c_str(), to, name.c_str(), RENAME_NOREPLACE) != 0 || ::fsync(to) != 0) {
                state.SkipWithError("bare rename failed");
            }
        }
        state.PauseTiming();
        moveAll(fixture.working, fixture.inbox);
        state.ResumeTiming();
    }
    ::close(from);
    ::close(to);
}

// range(0): earlier entries in the journal before the batch is written ahead.
void BM_ExecutorBatch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) == 0) {
            std::filesystem::remove(fixture.journalPath.nativeBytes());
        } else {
            store_io::write(fixture.journalPath, fixture.earlierJournal);
        }
        OperationExecutor executor{OperationJournal(fixture.journalPath)};
        state.ResumeTiming();

        const BatchResult result = executor.execute(fixture.plan, fixture.scope);

        state.PauseTiming();
        if (result.completed.size() != moveCount) state.SkipWithError("the batch did not complete");
        moveAll(fixture.working, fixture.inbox);
        state.ResumeTiming();
    }
}

// One timed batch per iteration; medians of interleaved repetitions (see main), so that a burst of
// other work on the machine does not decide the ratios.
BENCHMARK(BM_BareRenames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ExecutorBatch)
    ->Arg(0)
    ->Arg(earlierEntryCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);


} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    makeFixture();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(fixture.root, ignored);

    const double bare = reporter.milliseconds["BM_BareRenames"];
    const double empty = reporter.milliseconds["BM_ExecutorBatch/0"];
    const double long_ = reporter.milliseconds["BM_ExecutorBatch/" + std::to_string(earlierEntryCount)];
    if (bare <= 0 || empty <= 0 || long_ <= 0) {
        return 1;
    }
    std::printf("bare_renames_1000_ms: %.1f\njournal_batch_1000_ms: %.1f\njournal_batch_1000_10k_ms: %.1f\n", bare, empty,
                long_);
    std::printf("journal_batch_vs_rename: %.2f\njournal_batch_vs_rename_10k: %.2f\n", empty / bare, long_ / bare);
    return 0;
}

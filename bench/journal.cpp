// What the journal adds to the user's batches, against the least a move can cost: one renameat2 and
// one folder flush per file, side by side in one run over the same volume.
// - A batch of 1,000 moves through the executor, with the journal holding no earlier entries and then
//   10,000 of them.
// - A one-file batch (a quick move) with no earlier entries and with 100,000: a long-used journal must
//   not make it dearer. The executor stays open across batches, as the engine's does; each batch is
//   timed beside the bare rename of the same file, and compared with it pair by pair.
// - A dry run of one file over the 100,000 entries: it must write nothing that grows with them.
// - Opening a journal of 100,000 entries, as every start-up does, against Qt's own JSON reader parsing
//   the same bytes into its tree, the two timed back to back and compared pair by pair.

#include "core/metadata/metadata.h"
#include "core/operations/operation_executor.h"
#include "core/persistence/local_store.h"
#include "median_reporter.h"
#include "shared/median.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h> // RENAME_NOREPLACE
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kivo;

constexpr int moveCount = 1'000;
constexpr int earlierEntryCount = 10'000;
constexpr int longHistory = 100'000;

struct Fixture {
    std::string root;
    FilePath inbox;
    FilePath working;
    FilePath journalPath;
    AccessScope scope;
    OperationPlan plan;
    QByteArray earlierJournal; // 10,000 settled entries, as a long-used journal holds them
    QByteArray longJournal;    // 100,000 of them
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

JournalDocument earlierDocument(int entryCount) {
    JournalDocument document;
    const FilePath elsewhere = FilePath::absolute(QStringLiteral("/home/user/Downloads"));
    const FilePath job = FilePath::absolute(QStringLiteral("/home/user/Projects/Older Job/Working"));
    Uuid batch;
    for (int i = 0; i < entryCount; ++i) {
        if (i % 20 == 0) batch = newUuid();
        const QString name = QStringLiteral("Tài liệu cũ %1.pdf").arg(i);
        const PlannedOperation operation{
            newUuid(),
            batch,
            elsewhere.appending(name),
            job.appending(name),
            FileIdentity{66306, 1'000'000u + static_cast<unsigned>(i), 48'213, Instant{7.2e8 + i}},
            OperationType::move,
            std::nullopt};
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
    fixture.earlierJournal = json::encodeDocument(earlierDocument(earlierEntryCount));
    fixture.longJournal = json::encodeDocument(earlierDocument(longHistory));
}

void BM_BareRenames(benchmark::State& state) {
    const int from = ::open(fixture.inbox.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int to = ::open(fixture.working.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (auto _ : state) {
        for (int i = 0; i < moveCount; ++i) {
            const std::string name = fileName(i);
            if (::syscall(SYS_renameat2, from, name.c_str(), to, name.c_str(), RENAME_NOREPLACE) != 0 ||
                ::fsync(to) != 0) {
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
        // The last batch's records in the log would otherwise be replayed into this one's journal.
        std::filesystem::remove(fixture.journalPath.nativeBytes() + ".log");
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
BENCHMARK(BM_BareRenames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_ExecutorBatch)
    ->Arg(0)
    ->Arg(earlierEntryCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// One file that quick moves take into a job's folder and the benchmark puts back, with a journal of
// `history` earlier entries whose executor stays open across batches, as the engine's does.
struct QuickMove {
    FilePath inbox;
    FilePath working;
    FilePath journalPath;
    AccessScope scope;
    std::unique_ptr<OperationExecutor> executor;
    // The two folders, open for the bare rename the batch is compared with.
    int inboxFolder = -1;
    int workingFolder = -1;

    QuickMove() = default;
    QuickMove(const QuickMove&) = delete;
    QuickMove& operator=(const QuickMove&) = delete;
    ~QuickMove() {
        if (inboxFolder >= 0) ::close(inboxFolder);
        if (workingFolder >= 0) ::close(workingFolder);
    }

    FilePath source() const { return inbox.appending(QStringLiteral("Ảnh nhanh.png")); }
    FilePath destination() const { return working.appending(QStringLiteral("Ảnh nhanh.png")); }

    OperationPlan plan() const {
        const Uuid batch = newUuid();
        return OperationPlan::make(batch,
                                   {PlannedOperation{newUuid(), batch, source(), destination(),
                                                     Metadata::identity(source()), OperationType::move, std::nullopt}});
    }
    // The least the same move can cost: its rename and the flush of the folder it went into.
    bool bareRename() const {
        static const std::string name = QStringLiteral("Ảnh nhanh.png").toStdString();
        return ::syscall(SYS_renameat2, inboxFolder, name.c_str(), workingFolder, name.c_str(), RENAME_NOREPLACE) ==
                   0 &&
               ::fsync(workingFolder) == 0;
    }
    void putBack() const {
        if (::rename(destination().nativeBytes().c_str(), source().nativeBytes().c_str()) != 0) fail("rename back");
    }
};

std::map<int, QuickMove> quickMoves;

QuickMove& quickMove(int history) {
    const auto [found, created] = quickMoves.try_emplace(history);
    QuickMove& move = found->second;
    if (!created) {
        return move;
    }
    const FilePath root =
        FilePath::absolute(QString::fromStdString(fixture.root)).appending(QStringLiteral("quick-%1").arg(history));
    move.inbox = root.appending(QStringLiteral("Inbox"));
    move.working = root.appending(QStringLiteral("Projects/Job/Working"));
    move.journalPath = root.appending(QStringLiteral("Data/journal.json"));
    move.scope = AccessScope{{move.inbox}, {root.appending(QStringLiteral("Projects"))}};
    std::filesystem::create_directories(move.inbox.nativeBytes());
    std::filesystem::create_directories(move.working.nativeBytes());
    move.inboxFolder = ::open(move.inbox.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    move.workingFolder = ::open(move.working.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (move.inboxFolder < 0 || move.workingFolder < 0) fail("open the folders");
    if (history > 0) {
        store_io::write(move.journalPath,
                        history == longHistory ? fixture.longJournal : json::encodeDocument(earlierDocument(history)));
    }
    const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
    const int fd = ::open(move.source().nativeBytes().c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, "pixels", 6) != 6 || ::futimens(fd, times) != 0) fail("create");
    ::close(fd);
    // As the engine does at start-up.
    OperationJournal journal(move.journalPath);
    journal.checkpoint();
    move.executor = std::make_unique<OperationExecutor>(std::move(journal));
    return move;
}

double millisecondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A quick move and the bare rename of the same file between the same folders, timed back to back, in
// turns which goes first: a flush's cost moves with what else the disk is writing, by more than the
// journal adds, and two series timed apart compared one disk's quiet spell with another's busy one.
struct MovedPair {
    double bareMs = 0;
    double batchMs = 0;
};
std::map<int, std::vector<MovedPair>> movedPairs; // by earlier entries in the journal

// range(0): earlier entries in the journal.
void BM_QuickMoveVsRename(benchmark::State& state) {
    const int history = static_cast<int>(state.range(0));
    const QuickMove& move = quickMove(history);
    std::vector<MovedPair>& pairs = movedPairs[history];
    for (auto _ : state) {
        MovedPair pair;
        const auto bare = [&] {
            pair.bareMs = millisecondsOf([&] {
                if (!move.bareRename()) state.SkipWithError("bare rename failed");
            });
            move.putBack();
        };
        const auto batch = [&] {
            const OperationPlan plan = move.plan();
            pair.batchMs = millisecondsOf([&] {
                if (move.executor->execute(plan, move.scope).completed.size() != 1) {
                    state.SkipWithError("the quick move did not complete");
                }
            });
            move.putBack();
        };
        if (pairs.size() % 2 == 0) {
            bare();
            batch();
        } else {
            batch();
            bare();
        }
        pairs.push_back(pair);
    }
}

// What a journal's files hold, so that a run can tell what it wrote: a rewritten file is a new inode.
struct JournalFiles {
    struct stat file {};
    struct stat log {};

    explicit JournalFiles(const FilePath& journalPath) {
        ::stat(journalPath.nativeBytes().c_str(), &file);
        ::stat((journalPath.nativeBytes() + ".log").c_str(), &log);
    }
    // Bytes written since `before`.
    qint64 writtenSince(const JournalFiles& before) const {
        const qint64 rewritten =
            file.st_ino != before.file.st_ino || file.st_mtim.tv_nsec != before.file.st_mtim.tv_nsec ? file.st_size : 0;
        return rewritten + std::max<qint64>(0, log.st_size - before.log.st_size);
    }
};

qint64 dryRunWritten = -1;

void BM_DryRun(benchmark::State& state) {
    const QuickMove& move = quickMove(static_cast<int>(state.range(0)));
    const OperationPlan plan = move.plan();
    const JournalFiles before(move.journalPath);
    for (auto _ : state) {
        const BatchResult result = move.executor->execute(plan, move.scope, true);
        if (result.skipped.size() != 1 || result.skipped.begin()->second != OperationExecutor::dryRunText) {
            state.SkipWithError("the dry run refused the file");
        }
    }
    dryRunWritten = std::max(dryRunWritten, JournalFiles(move.journalPath).writtenSince(before));
}

// Opening a journal of 100,000 entries, as every start-up does, and its peer, QJsonDocument::fromJson
// of the bytes the journal file holds, already in memory (the opening reads them from the file), into
// its tree, looked into no further than the count of the entries. Each repetition times both back to
// back, in turns which goes first, and keeps their ratio: this machine's speed moves by half within
// seconds, and the ratio of two medians taken apart moved with it.
struct OpenedPair {
    double openMs = 0;
    double qjsonMs = 0;
};
std::vector<OpenedPair> openedPairs;

void BM_OpenJournalVsQJson(benchmark::State& state) {
    static const FilePath path = [] {
        const FilePath written =
            FilePath::absolute(QString::fromStdString(fixture.root)).appending(QStringLiteral("open/journal.json"));
        store_io::write(written, fixture.longJournal);
        return written;
    }();
    const auto open = [&] {
        const OperationJournal journal(path);
        if (journal.document().entries.size() != static_cast<std::size_t>(longHistory))
            state.SkipWithError("entries missing");
    };
    const auto parse = [&] {
        const QJsonDocument document = QJsonDocument::fromJson(fixture.longJournal);
        if (document[QStringLiteral("entries")].toArray().size() != longHistory) state.SkipWithError("entries missing");
    };
    for (auto _ : state) {
        OpenedPair pair;
        if (openedPairs.size() % 2 == 0) {
            pair.openMs = millisecondsOf(open);
            pair.qjsonMs = millisecondsOf(parse);
        } else {
            pair.qjsonMs = millisecondsOf(parse);
            pair.openMs = millisecondsOf(open);
        }
        openedPairs.push_back(pair);
    }
}

// A move and its flush take a tenth of a millisecond, where a burst of other work is felt at once:
// many short pairs give the median more to choose from.
BENCHMARK(BM_QuickMoveVsRename)
    ->Arg(0)
    ->Arg(longHistory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(15)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_DryRun)
    ->Arg(longHistory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_OpenJournalVsQJson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    makeFixture();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    quickMoves.clear();
    std::error_code ignored;
    std::filesystem::remove_all(fixture.root, ignored);

    // Each figure needs its benchmarks, so that a filtered run prints what it measured.
    std::map<std::string, double>& ms = reporter.milliseconds;
    const auto measured = [&](std::initializer_list<std::string> names) {
        return std::ranges::all_of(names, [&](const std::string& name) { return ms[name] > 0; });
    };
    const std::string tenK = std::to_string(earlierEntryCount);
    const std::string hundredK = std::to_string(longHistory);
    if (measured({"BM_BareRenames", "BM_ExecutorBatch/0", "BM_ExecutorBatch/" + tenK})) {
        const double bare = ms["BM_BareRenames"];
        const double empty = ms["BM_ExecutorBatch/0"];
        const double long_ = ms["BM_ExecutorBatch/" + tenK];
        std::printf("bare_renames_1000_ms: %.1f\njournal_batch_1000_ms: %.1f\njournal_batch_1000_10k_ms: %.1f\n", bare,
                    empty, long_);
        std::printf("journal_batch_vs_rename: %.2f\njournal_batch_vs_rename_10k: %.2f\n", empty / bare, long_ / bare);
    }
    if (movedPairs.contains(0) && movedPairs.contains(longHistory)) {
        // Each series's medians, and the median of its ratios pair by pair.
        const auto figures = [](const std::vector<MovedPair>& pairs) {
            std::vector<double> bare, batch, ratios;
            for (const MovedPair& pair : pairs) {
                bare.push_back(pair.bareMs);
                batch.push_back(pair.batchMs);
                ratios.push_back(pair.batchMs / pair.bareMs);
            }
            return std::array{median(bare), median(batch), median(ratios)};
        };
        const auto empty = figures(movedPairs[0]);
        const auto long_ = figures(movedPairs[longHistory]);
        std::printf("bare_rename_ms: %.3f\njournal_single_batch_ms: %.3f\njournal_single_batch_100k_ms: %.3f\n",
                    empty[0], empty[1], long_[1]);
        std::printf("journal_single_batch_vs_rename: %.2f\njournal_single_batch_vs_rename_100k: %.2f\n", empty[2],
                    long_[2]);
    }
    if (measured({"BM_DryRun/" + hundredK})) {
        std::printf("journal_dry_run_100k_ms: %.3f\njournal_dry_run_100k_written_bytes: %lld\n",
                    ms["BM_DryRun/" + hundredK], static_cast<long long>(dryRunWritten));
    }
    if (!openedPairs.empty()) {
        std::vector<double> open, qjson, ratios;
        for (const OpenedPair& pair : openedPairs) {
            open.push_back(pair.openMs);
            qjson.push_back(pair.qjsonMs);
            ratios.push_back(pair.openMs / pair.qjsonMs);
        }
        std::printf("journal_open_100k_ms: %.1f\nqjson_parse_100k_ms: %.1f\njournal_open_vs_qjson_100k: %.2f\n",
                    median(open), median(qjson), median(ratios));
    }
    return 0;
}

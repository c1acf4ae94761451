// The duplicate search over 20,000 files (about 1.6 GB, sizes from 1 KiB to 512 KiB) in a person's
// four project folders of 5,000 files each: one file in ten is a second copy of another in the same
// project, nine thousand files share their size with seven or eight others of their project without
// sharing their bytes, and a hundred pairs are edited versions that keep their size and their first
// 64 KiB. Measured as the user waits for it: for each project, the engine's whole search (the
// folders' access, the project read afresh, the contents compared), the four one after the other,
// against one jdupes process over the folder that holds them, both from the page cache and side by
// side in one run, after checking that both find the same sets.
#include "app/engine_link/parallel_jobs.h"
#include "core/engine/engine_worker.h"
#include "core/engine/folder_bookmark.h"
#include "core/studio/duplicate_finder.h"
#include "median_reporter.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int fileCount = 20'000;
constexpr int projectCount = 4;
constexpr int duplicatedContents = 1'000; // each written twice
constexpr int sharedSizes = 300;          // each size given to 30 different contents
constexpr int filesPerSharedSize = 30;
constexpr int editedPairs = 100; // same size and first 64 KiB, other bytes later
constexpr std::size_t editedPrefix = 64 * 1024;

using Sets = std::set<std::set<std::string>>;

std::string folder; // the data folder and the project home, which holds the projects
std::string home;
std::vector<std::string> paths;
std::unique_ptr<kivo::EngineWorker> engine;
std::vector<kivo::Uuid> projects;
std::mt19937_64 random(37);

std::size_t anySize() {
    // Log-uniform from 1 KiB to 512 KiB.
    std::uniform_real_distribution<double> exponent(10.0, 19.0);
    return std::size_t(std::exp2(exponent(random))) + std::size_t(random() % 1024);
}

std::string randomBytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        const std::uint64_t word = random();
        std::memcpy(bytes.data() + at, &word, 8);
    }
    for (; at < size; ++at) bytes[at] = char(random());
    return bytes;
}

// Two files written one after the other, a copy and its original, go to the same project.
void write(const std::string& bytes) {
    const int index = int(paths.size());
    const std::string subfolder = home + "/Job " + std::to_string(index / 2 % projectCount) + "/d" +
                                  std::to_string(index % 97) + "/e" + std::to_string(index % 5);
    std::filesystem::create_directories(subfolder);
    const std::string path = subfolder + "/f" + std::to_string(index) + ".bin";
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    paths.push_back(path);
}

void makeFiles() {
    std::string pattern = QDir::tempPath().toStdString() + "/kivo-bench-duplicates-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    folder = pattern;
    home = folder + "/Projects";
    for (int content = 0; content < duplicatedContents; ++content) {
        const std::string bytes = randomBytes(anySize());
        write(bytes);
        write(bytes);
    }
    for (int size = 0; size < sharedSizes; ++size) {
        const std::size_t bytes = anySize();
        for (int file = 0; file < filesPerSharedSize; ++file) write(randomBytes(bytes));
    }
    for (int pair = 0; pair < editedPairs; ++pair) {
        std::string bytes = randomBytes(editedPrefix + anySize());
        write(bytes);
        bytes[bytes.size() - 1 - std::size_t(random() % (bytes.size() - editedPrefix))] ^= 1;
        write(bytes);
    }
    while (int(paths.size()) < fileCount) write(randomBytes(anySize()));

    // The page cache warmed: both sides read from memory, so the figure compares the searches, not
    // the disk.
    std::vector<char> buffer(1 << 20);
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        while (in.read(buffer.data(), std::streamsize(buffer.size()))) {
        }
    }
}

// The engine on a data folder beside the projects, their home granted as the user grants it.
bool startEngine() {
    try {
        engine =
            std::make_unique<kivo::EngineWorker>(kivo::FilePath::absolute(QString::fromStdString(folder + "/Data")));
        const kivo::FilePath projectHome = kivo::FilePath::absolute(QString::fromStdString(home));
        engine->service<kivo::Folders>().addGrant(
            kivo::FolderGrant{kivo::newUuid(), kivo::FolderBookmark::create(projectHome), projectHome.path(),
                              kivo::FolderGrant::Role::projectHome});
        for (const kivo::Project& project : engine->state().projects) projects.push_back(project.id);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the engine could not start: %s\n", error.what());
        return false;
    }
    return int(projects.size()) == projectCount;
}

// What the program does for each project the user searches: the engine thread checks the folder's
// access and reads the project, its folders listed on the pool, and the pool compares the contents.
std::vector<kivo::FileGroup> searchProjects() {
    std::vector<kivo::FileGroup> found;
    for (const kivo::Uuid& project : projects) {
        std::ranges::move(engine->service<kivo::Projects>()
                              .gatherDuplicates(project, std::nullopt, kivo::parallelEach)
                              .run({}, kivo::parallelJobs),
                          std::back_inserter(found));
    }
    return found;
}

// Runs jdupes over the tree, its sets written to `output` (a path, or /dev/null).
bool runJdupes(const char* output) {
    std::vector<char*> arguments{const_cast<char*>("jdupes"), const_cast<char*>("-r"), const_cast<char*>("-q"),
                                 home.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "jdupes", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// jdupes prints each set as its paths, one a line, and a blank line after it.
Sets jdupesSets() {
    const std::string listing = folder + ".jdupes";
    if (!runJdupes(listing.c_str())) {
        std::fprintf(stderr, "jdupes failed\n");
        std::exit(1);
    }
    Sets sets;
    std::set<std::string> current;
    std::ifstream in(listing);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            if (!current.empty()) sets.insert(std::move(current));
            current.clear();
        } else {
            current.insert(line);
        }
    }
    if (!current.empty()) sets.insert(std::move(current));
    std::filesystem::remove(listing);
    return sets;
}

Sets finderSets(const std::vector<kivo::FileGroup>& groups) {
    Sets sets;
    for (const kivo::FileGroup& group : groups) {
        std::set<std::string> files;
        for (const kivo::FileRecord& file : group.files) files.insert(file.url.path().toStdString());
        sets.insert(std::move(files));
    }
    return sets;
}

// The processor time of this process's threads, or of its waited-for children, in milliseconds.
double processorMilliseconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    const auto ms = [](const timeval& time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Both sides timed by the clock on the wall, what the user waits for; the processor time of all the
// threads (or of the jdupes process) beside it.
void BM_DuplicateSearch(benchmark::State& state) {
    const double start = processorMilliseconds(RUSAGE_SELF);
    for (auto _ : state) {
        const std::vector<kivo::FileGroup> sets = searchProjects();
        if (sets.size() != std::size_t(duplicatedContents)) {
            state.SkipWithError("the search found other sets");
        }
        benchmark::DoNotOptimize(sets);
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(processorMilliseconds(RUSAGE_SELF) - start, benchmark::Counter::kAvgIterations);
}

void BM_Jdupes(benchmark::State& state) {
    const double start = processorMilliseconds(RUSAGE_CHILDREN);
    for (auto _ : state) {
        if (!runJdupes("/dev/null")) {
            state.SkipWithError("jdupes failed");
        }
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(processorMilliseconds(RUSAGE_CHILDREN) - start, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_DuplicateSearch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_Jdupes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    makeFiles();
    if (!startEngine()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return 1;
    }
    const Sets expected = jdupesSets();
    const Sets found = finderSets(searchProjects());
    if (found != expected || expected.size() != std::size_t(duplicatedContents)) {
        std::fprintf(stderr, "the search found %zu sets, jdupes %zu, and they differ\n", found.size(), expected.size());
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    const double search = reporter.milliseconds["BM_DuplicateSearch"];
    const double jdupes = reporter.milliseconds["BM_Jdupes"];
    if (search <= 0 || jdupes <= 0) {
        return 1;
    }
    std::printf("duplicates_20k_ms: %.1f\nduplicates_vs_jdupes: %.2f\n", search, search / jdupes);
    return 0;
}

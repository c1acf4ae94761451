// The duplicate search over 48 files of about 8 MiB (384 MiB) in six size groups, each holding four
// identical copies and four other contents, against sha256sum hashing the same files, both from the
// page cache and side by side in one run.
#include "app/engine_link/parallel_digests.h"
#include "core/metadata/metadata.h"
#include "core/studio/duplicate_finder.h"
#include "median_reporter.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int sizeGroups = 6;
constexpr int filesPerGroup = 8;
constexpr int copiesPerGroup = 4;
constexpr std::size_t baseSize = std::size_t(8) << 20;

std::string folder;
std::vector<std::string> paths;
std::vector<kivo::FileRecord> records;

void makeFiles() {
    std::string pattern = QDir::tempPath().toStdString() + "/kivo-bench-duplicates-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    folder = pattern;
    std::mt19937_64 random(37);
    for (int group = 0; group < sizeGroups; ++group) {
        const std::size_t size = baseSize + std::size_t(group) * 4099;
        std::string copy(size, '\0');
        for (char& byte : copy) byte = char(random());
        for (int file = 0; file < filesPerGroup; ++file) {
            std::string bytes = copy;
            if (file >= copiesPerGroup) {
                // Other contents of the same size: the digest tells them apart.
                for (std::size_t i = 0; i < size; i += 4096) bytes[i] = char(random());
            }
            const std::string path = folder + "/group" + std::to_string(group) + "-" + std::to_string(file) + ".psd";
            std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
            paths.push_back(path);
        }
    }
    // The page cache warmed: both sides read from memory, so the figure compares hashing, not the disk.
    std::vector<char> buffer(1 << 20);
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        while (in.read(buffer.data(), std::streamsize(buffer.size()))) {
        }
        const kivo::FilePath url = kivo::FilePath::absolute(QString::fromStdString(path));
        records.push_back(kivo::Metadata::record(url, url.parent()));
    }
}

void BM_DuplicateGroups(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<kivo::FileGroup> sets = kivo::DuplicateFinder::groups(records, {}, kivo::parallelDigests);
        if (sets.size() != sizeGroups || sets.front().files.size() != copiesPerGroup) {
            state.SkipWithError("the search found other sets");
        }
        benchmark::DoNotOptimize(sets);
    }
}

void BM_Sha256sum(benchmark::State& state) {
    std::vector<char*> arguments{const_cast<char*>("sha256sum")};
    for (std::string& path : paths) arguments.push_back(path.data());
    arguments.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawnp(&child, "sha256sum", &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("sha256sum failed");
        }
    }
}

BENCHMARK(BM_DuplicateGroups)->Unit(benchmark::kMillisecond)->Repetitions(7)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Sha256sum)->Unit(benchmark::kMillisecond)->Repetitions(7)->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    makeFiles();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    const double search = reporter.milliseconds["BM_DuplicateGroups"];
    const double sha256sum = reporter.milliseconds["BM_Sha256sum"];
    if (search <= 0 || sha256sum <= 0) {
        return 1;
    }
    std::printf("duplicates_384mib_ms: %.1f\nduplicates_vs_sha256sum: %.2f\n", search, search / sha256sum);
    return 0;
}

// The watched-folder scan against the least any listing can cost: one readdir pass with one statx per
// entry over the same folder of 10,000 and of 100,000 files, measured side by side in one run. The
// engine's scan adds the grants, the project home with 200 projects and the classified snapshot on top.
// Last, the memory the engine holds per waiting file once it has scanned the 100,000 files.

#include "core/base/allocator.h"
#include "core/engine/engine_worker.h"
#include "core/engine/folder_bookmark.h"
#include "core/metadata/file_scanner.h"
#include "median_reporter.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int smallTree = 10'000;
constexpr int largeTree = 100'000;
constexpr int projectCount = 200;

// A watched folder of `files` files and the data folder of an engine that watches it.
struct Tree {
    std::string folder;
    std::string engineData;
};
std::map<int, Tree> trees;

std::string temporaryFolder(const char* name) {
    std::string pattern = QDir::tempPath().toStdString() + "/" + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// A mix like a real downloads folder: a dozen extensions, names with spaces, digits and accents.
std::string makeFolder(int fileCount) {
    const std::string folder = temporaryFolder("kivo-bench-scan");
    static const char* const extensions[] = {"png", "jpg",  "JPG", "pdf", "psd",  "ai",
                                             "zip", "docx", "mp4", "txt", "heic", "svg"};
    for (int i = 0; i < fileCount; ++i) {
        const std::string name = folder + "/Tài liệu " + std::to_string(i) + " bản cuối." + extensions[i % 12];
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, "x", 1) != 1) {
            std::perror("create");
            std::exit(1);
        }
        ::close(fd);
    }
    return folder;
}

kivo::FolderGrant grantFor(const std::string& path, kivo::FolderGrant::Role role) {
    const kivo::FilePath folderPath = kivo::FilePath::absolute(QString::fromStdString(path));
    return kivo::FolderGrant{kivo::newUuid(), kivo::FolderBookmark::create(folderPath), folderPath.path(), role};
}

// A data folder whose engine watches `folder` and knows 200 projects in its home.
std::string makeEngineData(const std::string& folder) {
    const std::string engineData = temporaryFolder("kivo-bench-engine");
    const std::string home = engineData + "/Projects";
    std::filesystem::create_directories(home);
    static const char* const words[] = {"Poster", "Brochure", "Đồ án", "Lookbook", "Menu", "Bao bì", "Website", "Logo"};
    for (int i = 0; i < projectCount; ++i) {
        std::filesystem::create_directories(home + "/" + words[i % 8] + " " + std::to_string(i));
    }
    kivo::EngineWorker engine(kivo::FilePath::absolute(QString::fromStdString(engineData + "/Kivo")));
    engine.service<kivo::Folders>().addGrant(grantFor(folder, kivo::FolderGrant::Role::watch));
    engine.service<kivo::Folders>().addGrant(grantFor(home, kivo::FolderGrant::Role::projectHome));
    return engineData;
}

void BM_BareListing(benchmark::State& state) {
    const int fileCount = int(state.range(0));
    const std::string& folder = trees.at(fileCount).folder;
    for (auto _ : state) {
        DIR* dir = ::opendir(folder.c_str());
        int files = 0;
        while (const dirent* entry = ::readdir(dir)) {
            struct statx info {};
            if (::statx(::dirfd(dir), entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) ==
                    0 &&
                S_ISREG(info.stx_mode)) {
                ++files;
            }
        }
        ::closedir(dir);
        if (files != fileCount) state.SkipWithError("bare listing missed files");
    }
}

void BM_Scan(benchmark::State& state) {
    const std::size_t fileCount = std::size_t(state.range(0));
    const kivo::FilePath root = kivo::FilePath::absolute(QString::fromStdString(trees.at(int(fileCount)).folder));
    for (auto _ : state) {
        const kivo::ScanResult result = kivo::FileScanner().scan({root});
        if (result.files.size() != fileCount) state.SkipWithError("scan missed files");
        benchmark::DoNotOptimize(result);
    }
}

void BM_EngineScan(benchmark::State& state) {
    const std::size_t fileCount = std::size_t(state.range(0));
    kivo::EngineWorker engine(
        kivo::FilePath::absolute(QString::fromStdString(trees.at(int(fileCount)).engineData + "/Kivo")));
    for (auto _ : state) {
        const kivo::Snapshot snapshot = engine.service<kivo::Folders>().scan();
        if (std::size_t(snapshot.files.size()) != fileCount || snapshot.state.projects.size() != projectCount)
            state.SkipWithError("engine scan missed files or projects");
        benchmark::DoNotOptimize(snapshot);
    }
}

// Medians of interleaved repetitions (see main), so that a burst of other work on the machine does not
// decide the ratio.
BENCHMARK(BM_BareListing)
    ->Arg(smallTree)
    ->Arg(largeTree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_Scan)->Arg(smallTree)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_EngineScan)
    ->Arg(smallTree)
    ->Arg(largeTree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

std::size_t heapInUse() {
    return kivo::allocatorFigures().allocated;
}

// What the engine holds after scanning the large tree, per waiting file: the records, their
// classifications and the snapshot the interface receives, beyond what the same engine held before.
double waitingFileBytes() {
    kivo::EngineWorker engine(
        kivo::FilePath::absolute(QString::fromStdString(trees.at(largeTree).engineData + "/Kivo")));
    const std::size_t before = heapInUse();
    const kivo::Snapshot snapshot = engine.service<kivo::Folders>().scan();
    const std::size_t after = heapInUse();
    if (snapshot.files.size() != largeTree) return 0;
    return double(after - before) / largeTree;
}

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    for (const int fileCount : {smallTree, largeTree}) {
        Tree& tree = trees[fileCount];
        tree.folder = makeFolder(fileCount);
        tree.engineData = makeEngineData(tree.folder);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double bytesPerFile = waitingFileBytes();
    for (const auto& [count, tree] : trees) {
        std::error_code ignored;
        std::filesystem::remove_all(tree.folder, ignored);
        std::filesystem::remove_all(tree.engineData, ignored);
    }

    const double bare = reporter.milliseconds["BM_BareListing/10000"];
    const double scan = reporter.milliseconds["BM_Scan/10000"];
    const double engineScan = reporter.milliseconds["BM_EngineScan/10000"];
    const double bareLarge = reporter.milliseconds["BM_BareListing/100000"];
    const double engineScanLarge = reporter.milliseconds["BM_EngineScan/100000"];
    if (bare <= 0 || scan <= 0 || engineScan <= 0 || bareLarge <= 0 || engineScanLarge <= 0 || bytesPerFile <= 0) {
        return 1;
    }
    std::printf("scan_10k_ms: %.2f\nbare_listing_10k_ms: %.2f\nscan_vs_listing: %.2f\n", scan, bare, scan / bare);
    std::printf("engine_scan_10k_ms: %.2f\nengine_scan_vs_listing: %.2f\n", engineScan, engineScan / bare);
    std::printf("bare_listing_100k_ms: %.2f\nengine_scan_100k_ms: %.2f\nengine_scan_vs_listing_100k: %.2f\n", bareLarge,
                engineScanLarge, engineScanLarge / bareLarge);
    std::printf("waiting_file_bytes: %.0f\n", bytesPerFile);
    return 0;
}

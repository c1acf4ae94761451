// The watched-folder scan against the least any listing can cost: one readdir pass with one statx per
// entry over the same folder of 10,000 files, measured side by side in one run. The engine's scan adds
// the grants, the project home with 200 projects and the classified snapshot on top.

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

constexpr int fileCount = 10'000;

std::string folder;
std::string engineData;
constexpr int projectCount = 200;

// A mix like a real downloads folder: a dozen extensions, names with spaces, digits and accents.
void makeFolder() {
    std::string pattern = QDir::tempPath().toStdString() + "/kivo-bench-scan-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    folder = pattern;
    static const char* const extensions[] = {"png", "jpg", "JPG", "pdf", "psd", "ai", "zip", "docx", "mp4", "txt", "heic", "svg"};
    for (int i = 0; i < fileCount; ++i) {
        const std::string name = folder + "/Tài liệu " + std::to_string(i) + " bản cuối." + extensions[i % 12];
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, "x", 1) != 1) {
            std::perror("create");
            std::exit(1);
        }
        ::close(fd);
    }
}

void BM_BareListing(benchmark::State& state) {
    for (auto _ : state) {
        DIR* dir = ::opendir(folder.c_str());
        int files = 0;
        while (const dirent* entry = ::readdir(dir)) {
            struct statx info {};
            if (::statx(::dirfd(dir), entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) == 0 &&
                S_ISREG(info.stx_mode)) {
                ++files;
            }
        }
        ::closedir(dir);
        if (files != fileCount) state.SkipWithError("bare listing missed files");
    }
}

void BM_Scan(benchmark::State& state) {
    const kivo::FilePath root = kivo::FilePath::absolute(QString::fromStdString(folder));
    for (auto _ : state) {
        const kivo::ScanResult result = kivo::FileScanner().scan({root});
        if (result.files.size() != fileCount) state.SkipWithError("scan missed files");
        benchmark::DoNotOptimize(result);
    }
}

kivo::FolderGrant grantFor(const std::string& path, kivo::FolderGrant::Role role) {
    const kivo::FilePath folderPath = kivo::FilePath::absolute(QString::fromStdString(path));
    return kivo::FolderGrant{kivo::newUuid(), kivo::FolderBookmark::create(folderPath), folderPath.path(), role};
}

// A data folder whose engine watches the bench folder and knows 200 projects in its home.
void makeEngineData() {
    std::string pattern = QDir::tempPath().toStdString() + "/kivo-bench-engine-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    engineData = pattern;
    const std::string home = engineData + "/Projects";
    std::filesystem::create_directories(home);
    static const char* const words[] = {"Poster", "Brochure", "Đồ án", "Lookbook", "Menu", "Bao bì", "Website", "Logo"};
    for (int i = 0; i < projectCount; ++i) {
        std::filesystem::create_directories(home + "/" + words[i % 8] + " " + std::to_string(i));
    }
    kivo::EngineWorker engine(kivo::FilePath::absolute(QString::fromStdString(engineData + "/Kivo")));
    engine.addGrant(grantFor(folder, kivo::FolderGrant::Role::watch));
    engine.addGrant(grantFor(home, kivo::FolderGrant::Role::projectHome));
}

void BM_EngineScan(benchmark::State& state) {
    kivo::EngineWorker engine(kivo::FilePath::absolute(QString::fromStdString(engineData + "/Kivo")));
    for (auto _ : state) {
        const kivo::Snapshot snapshot = engine.scan();
        if (snapshot.files.size() != fileCount || snapshot.state.projects.size() != projectCount)
            state.SkipWithError("engine scan missed files or projects");
        benchmark::DoNotOptimize(snapshot);
    }
}

// Medians of interleaved repetitions (see main), so that a burst of other work on the machine does not
// decide the ratio.
BENCHMARK(BM_BareListing)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_EngineScan)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);


} // namespace

int main(int argc, char** argv) {
    // Measured as the application runs: see keepFreedMemoryForReuse.
    kivo::keepFreedMemoryForReuse();
    initializeInterleaved(argc, argv);
    makeFolder();
    makeEngineData();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(engineData, ignored);

    const double bare = reporter.milliseconds["BM_BareListing"];
    const double scan = reporter.milliseconds["BM_Scan"];
    const double engineScan = reporter.milliseconds["BM_EngineScan"];
    if (bare <= 0 || scan <= 0 || engineScan <= 0) {
        return 1;
    }
    std::printf("scan_10k_ms: %.2f\nbare_listing_10k_ms: %.2f\nscan_vs_listing: %.2f\n", scan, bare, scan / bare);
    std::printf("engine_scan_10k_ms: %.2f\nengine_scan_vs_listing: %.2f\n", engineScan, engineScan / bare);
    return 0;
}

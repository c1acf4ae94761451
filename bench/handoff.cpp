// A user's whole handoff of a project of about 110 MB, two thirds of it pictures and video (60 files
// of about 1 MB that cannot shrink) and the rest 400 text documents of 100 KB, against Info-ZIP storing
// the same media (`zip -r -n .jpg:…`, the rest deflated) over the same folder, side by side in one run
// from the page cache. The handoff is the engine's, as the studio asks for it: the project read and
// compared with the reviewed one, the private stage, the archive, the project read again, the journal
// written ahead and the archive published into the export folder. Prints the time ratio and the ratio
// of the archives' sizes, after `unzip -t` has checked the published archive.
#include "core/engine/engine_worker.h"
#include "core/engine/folder_bookmark.h"
#include "core/metadata/project_inventory.h"
#include "median_reporter.h"
#include "platform/archiver/zip_archiver.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

extern char** environ;

using namespace kivo;

namespace {

constexpr const char* projectName = "Dự án mẫu";
constexpr const char* storedSuffixes = ".jpg:.jpeg:.png:.heic:.webp:.gif:.mp4:.mov:.m4a:.mp3:.zip:.rar:.7z";

std::string home;
std::string projects;
std::string project;
std::string exportFolder;
std::string handoffArchive;
std::string zipArchive;

// Written an hour ago: a handoff refuses files changed in the last 30 seconds.
void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    const timespec written[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), written, 0);
}

void makeProject() {
    std::string pattern = QDir::tempPath().toStdString() + "/kivo-bench-handoff-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    home = pattern;
    projects = home + "/Dự án";
    project = projects + "/" + projectName;
    exportFolder = home + "/Bàn giao";
    handoffArchive = exportFolder + "/" + projectName + "-handoff.zip";
    zipArchive = exportFolder + "/zip.zip";
    std::filesystem::create_directories(exportFolder);
    std::mt19937_64 random(11);
    const char* mediaExtensions[] = {".jpg", ".JPG", ".mp4", ".png", ".mov", ".heic"};
    for (int i = 0; i < 60; ++i) {
        std::string bytes(1'000'000 + std::size_t(i) * 7919, '\0');
        for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            const std::uint64_t word = random();
            std::memcpy(bytes.data() + at, &word, 8);
        }
        writeFile(project + "/Media/Bài " + std::to_string(i % 6) + "/clip" + std::to_string(i) +
                      mediaExtensions[i % 6],
                  bytes);
    }
    std::vector<std::string> words;
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        for (std::size_t letters = 2 + random() % 8; letters > 0; --letters) word += char('a' + random() % 26);
        words.push_back(word);
    }
    const char* documentExtensions[] = {".txt", ".psd", ".docx", ".md"};
    for (int i = 0; i < 400; ++i) {
        std::string text;
        while (text.size() < 100'000) text += words[random() % words.size()] + ' ';
        writeFile(project + "/Docs/n" + std::to_string(i % 10) + "/doc" + std::to_string(i) + documentExtensions[i % 4],
                  text);
    }
}

bool run(std::vector<std::string> arguments, const std::string& in) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, in.c_str());
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The engine over a data folder of the bench's own, the project's home granted and scanned, and the
// project as the user reviewed it on the studio page.
struct User {
    std::unique_ptr<EngineWorker> engine;
    Uuid projectID;
    std::vector<FileRecord> reviewed;
    FolderGrant exportGrant;
};

std::optional<User> user;

bool prepareUser() {
    const FilePath projectHome = FilePath::absolute(QString::fromStdString(projects));
    const FilePath exported = FilePath::absolute(QString::fromStdString(exportFolder));
    EngineServices services;
    services.archiver = std::make_shared<ZipArchiver>();
    try {
        User prepared{
            std::make_unique<EngineWorker>(FilePath::absolute(QString::fromStdString(home + "/.local/share/Kivo")),
                                           services),
            {},
            ProjectInventory::read(FilePath::absolute(QString::fromStdString(project))),
            FolderGrant{newUuid(), FolderBookmark::create(exported), exported.path(), FolderGrant::Role::projectHome}};
        prepared.engine->service<Folders>().addGrant(FolderGrant{newUuid(), FolderBookmark::create(projectHome),
                                                                 projectHome.path(), FolderGrant::Role::projectHome});
        prepared.engine->service<Folders>().scan();
        for (const Project& known : prepared.engine->state().projects) {
            if (known.name == QString::fromUtf8(projectName)) {
                prepared.projectID = known.id;
                user = std::move(prepared);
                return true;
            }
        }
        std::fprintf(stderr, "the scan found no project named %s\n", projectName);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the engine could not be prepared: %s\n", error.what());
    }
    return false;
}

// The published archive of the run before is taken away first: a handoff never replaces one.
bool writeHandoff() {
    std::filesystem::remove(handoffArchive);
    try {
        user->engine->service<Handoff>().createHandoff(user->projectID, user->reviewed, user->exportGrant);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the handoff failed: %s\n", error.what());
        return false;
    }
}

bool writeZip() {
    std::filesystem::remove(zipArchive);
    return run({"zip", "-r", "-q", "-n", storedSuffixes, zipArchive, projectName}, projects);
}

void BM_Handoff(benchmark::State& state) {
    for (auto _ : state) {
        if (!writeHandoff()) state.SkipWithError("the handoff failed");
    }
}

void BM_InfoZipStoringMedia(benchmark::State& state) {
    for (auto _ : state) {
        if (!writeZip()) state.SkipWithError("zip failed");
    }
}

// One run a repetition, timed by the clock on the wall: Info-ZIP's time is its own process's.
BENCHMARK(BM_Handoff)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);
BENCHMARK(BM_InfoZipStoringMedia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    makeProject();
    const auto cleanUp = [] {
        user.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    };
    if (!prepareUser() || !writeHandoff() || !writeZip() || !run({"unzip", "-tq", handoffArchive}, home)) {
        std::fprintf(stderr, "the handoff failed or its archive did not pass unzip -t\n");
        cleanUp();
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double sizeRatio =
        double(std::filesystem::file_size(handoffArchive)) / double(std::filesystem::file_size(zipArchive));
    cleanUp();

    const double handoff = reporter.milliseconds["BM_Handoff"];
    const double zip = reporter.milliseconds["BM_InfoZipStoringMedia"];
    if (handoff <= 0 || zip <= 0) {
        return 1;
    }
    std::printf("handoff_110mb_ms: %.1f\nhandoff_vs_zip_store_media: %.2f\nhandoff_size_vs_zip: %.3f\n", handoff,
                handoff / zip, sizeRatio);
    return 0;
}

#include "core/operations/batch_folders.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

using namespace kivo;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

class BatchFoldersTest : public ::testing::Test {
protected:
    void TearDown() override { sys::testing::reset(); }

    // The error of opening the folder, named; none when it opens.
    static std::optional<std::pair<int, QString>> failureOf(BatchFolders& folders, const FilePath& folder) {
        try {
            folders.open(folder);
        } catch (const SystemError& error) {
            return std::pair(error.code(), error.subject());
        }
        return std::nullopt;
    }

    TempDir dir;
};

} // namespace

// Every later call for the same folder answers from what the first opened, without a system call: an
// open that a test makes fail does not happen.
TEST_F(BatchFoldersTest, AFolderIsOpenedOnceForTheWholeBatch) {
    makeFolder(dir / "Job/Working");
    writeFile(dir / "Job/Working/a.png", "pixels");
    BatchFolders folders;
    BatchFolders::Folder& first = folders.open(dir / "Job/Working");
    sys::testing::failFrom(sys::Call::open, 1, EMFILE);
    BatchFolders::Folder& again = folders.open(dir / "Job/Working");
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.fd(), first.fd());
    EXPECT_EQ(::fcntl(first.fd(), F_GETFL) & O_ACCMODE, O_RDONLY) << "readable, so that it can be flushed";
    // What the folder tells is what its files tell, so the checks of their moves can use it.
    EXPECT_EQ(first.fileSystem, Metadata::identity(dir / "Job/Working/a.png").device);
    EXPECT_EQ(failureOf(folders, dir / "Job"), std::pair(EMFILE, QStringLiteral("Job"))) << "another folder opens";
}

// A link anywhere on the way fails as a component that is no folder, the folder asked for named; a
// folder not there yet fails without being kept, so that it opens once the batch has made it.
TEST_F(BatchFoldersTest, OnlyARealFolderOnALinkFreePathOpens) {
    makeFolder(dir / "real/deep");
    makeSymlink((dir / "real").path(), dir / "linked");
    writeFile(dir / "notes.txt", "text");
    const std::pair<const char*, std::pair<int, QString>> cases[] = {
        {"linked/deep", {ENOTDIR, QStringLiteral("deep")}},
        {"linked", {ENOTDIR, QStringLiteral("linked")}},
        {"notes.txt", {ENOTDIR, QStringLiteral("notes.txt")}},
        {"real/Export", {ENOENT, QStringLiteral("Export")}},
    };
    BatchFolders folders;
    for (const auto& [folder, failure] : cases) {
        EXPECT_EQ(failureOf(folders, dir / folder), failure) << folder;
        EXPECT_EQ(folders.tryOpen(dir / folder), nullptr) << folder;
    }
    makeFolder(dir / "real/Export");
    EXPECT_EQ(failureOf(folders, dir / "real/Export"), std::nullopt);
    EXPECT_EQ(failureOf(folders, dir / "real/deep"), std::nullopt);
}

// A batch that touches more folders than it may keep open closes the one it used longest ago, never
// the one it just used: a move holds its source folder while it opens the destination's.
TEST_F(BatchFoldersTest, ABatchKeepsABoundedNumberOfFoldersOpen) {
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator{});
    };
    const auto before = openDescriptors();
    BatchFolders folders;
    const auto folder = [&](std::size_t number) { return dir / QString::number(number); };
    for (std::size_t i = 0; i < BatchFolders::maxOpen; ++i) {
        makeFolder(folder(i));
        folders.open(folder(i));
    }
    const BatchFolders::Folder& source = folders.open(folder(0));
    const int sourceDescriptor = source.fd();
    for (std::size_t i = BatchFolders::maxOpen; i < 2 * BatchFolders::maxOpen; ++i) {
        makeFolder(folder(i));
        folders.open(folder(i));
        if (i == BatchFolders::maxOpen) {
            EXPECT_EQ(source.fd(), sourceDescriptor) << "the folder used last stays open";
            EXPECT_NE(::fcntl(sourceDescriptor, F_GETFD), -1);
        }
    }
    EXPECT_LE(openDescriptors() - before, static_cast<long>(BatchFolders::maxOpen));
    EXPECT_NE(folders.tryOpen(folder(0)), nullptr) << "a folder closed on the way opens again";
}

/*
 * Runs FileOperator against real files in a temporary folder and checks both what it reports and
 * what is left on disk. Moves are tried with a caller-supplied identity, and with none, where the
 * mover reads the identity itself. Failures come back in two ways: a refusal with a fixed text, or
 * a SystemError with an errno value, and each test states which one it expects. Rename and flush
 * failures are injected through sys::testing, whose state lies outside the fixture and has to be
 * reset. Several tests also compare descriptor counts before and after, so a failing path that
 * leaves a folder open is noticed.
 */
#include "core/operations/file_operator.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "support/refusal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::readFile;
using kivo::testing::refusal;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

const QString changedMessage = QStringLiteral("Source identity changed immediately before move. File left untouched.");

// Counts the entries of /proc/self/fd, which Linux provides. Iterating opens a descriptor that is
// counted too, so a result means something only when compared with another call of this helper.
int openDescriptorCount() {
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{}));
}

// Returns 0 when the call completes, so an expected errno also proves that it threw. Only
// SystemError is caught; a refusal by text leaves the helper and fails the test.
int systemErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const SystemError& error) {
        return error.code();
    }
    return 0;
}

class FileOperatorTest : public ::testing::Test {
protected:
    // An armed failure that was never reached would otherwise hit a later test. The flush test
    // ends with one still armed.
    void TearDown() override { sys::testing::reset(); }

    TempDir dir;
    FileOperator mover;
};

} // namespace

TEST_F(FileOperatorTest, MovesIntoAnotherFolderKeepingTheFileItself) {
    writeFile(dir / "in/report.pdf", "contents");
    kivo::testing::makeFolder(dir / "out");
    // Read before the move, because afterwards nothing is left at the source path to read.
    const FileIdentity before = Metadata::identity(dir / "in/report.pdf");

    mover.moveWithoutReplacement(dir / "in/report.pdf", dir / "out/Job-Report.pdf", before);

    EXPECT_FALSE(exists(dir / "in/report.pdf"));
    EXPECT_EQ(readFile(dir / "out/Job-Report.pdf"), "contents");
    // Copying and then deleting would pass the two checks above, but the copy would have another
    // inode.
    EXPECT_EQ(Metadata::identity(dir / "out/Job-Report.pdf"), before) << "same inode and modification time";
}

TEST_F(FileOperatorTest, RenamesInOneFolderAndWithoutExpectedIdentityChecksItsOwnRead) {
    writeFile(dir / "a.txt", "a");
    mover.moveWithoutReplacement(dir / "a.txt", dir / "b.txt", std::nullopt);
    EXPECT_EQ(kivo::testing::listFolder(dir.path()), QStringList{"b.txt"});

    // Without an expected identity a link is refused by the identity read, before anything is opened.
    kivo::testing::makeSymlink("b.txt", dir / "link.txt");
    // The link's target b.txt is a regular file, so the refusal is due to the link itself and not
    // to a missing target.
    EXPECT_EQ(refusal([&] { mover.moveWithoutReplacement(dir / "link.txt", dir / "c.txt", std::nullopt); }),
              "Source is missing, symbolic, or not a regular file: link.txt");
    EXPECT_FALSE(exists(dir / "c.txt"));
}

TEST_F(FileOperatorTest, NeverReplacesAnExistingNameEvenWithTheSameBytes) {
    for (const QByteArray& other : {QByteArray("theirs"), QByteArray("mine")}) {
        writeFile(dir / "mine.txt", "mine");
        writeFile(dir / "out/taken.txt", other);
        // The expected identity is correct here, so the taken name is the only reason left to
        // fail.
        EXPECT_EQ(systemErrorOf([&] {
                      mover.moveWithoutReplacement(dir / "mine.txt", dir / "out/taken.txt",
                                                   Metadata::identity(dir / "mine.txt"));
                  }),
                  EEXIST);
        EXPECT_EQ(readFile(dir / "mine.txt"), "mine");
        EXPECT_EQ(readFile(dir / "out/taken.txt"), other);
    }
}

TEST_F(FileOperatorTest, RefusalsMoveNothing) {
    struct Case {
        const char* name;
        std::function<void(FileIdentity&)> arrange; // may change the disk or the expected identity
        QString message;                            // empty: expect a system error instead
        // Compared only when a SystemError arrives; cases with a message leave it at 0.
        int error;
    };
    // The three "expected ... differs" cases raise one field by 1 and leave the disk alone, for
    // example size 6 to 7, so that single field has to cause the refusal.
    const Case cases[] = {
        {"destination parent is a link to a folder",
         [&](FileIdentity&) { kivo::testing::makeSymlink((dir / "real").path(), dir / "linked"); },
         {},
         ENOTDIR},
        {"size changed", [&](FileIdentity&) { writeFile(dir / "src/a.psd", "grown bytes"); }, changedMessage, 0},
        {"modification time changed",
         [&](FileIdentity&) { kivo::testing::setModificationTime(dir / "src/a.psd", 1700000100.5); }, changedMessage,
         0},
        {"expected size differs", [](FileIdentity& expected) { expected.size += 1; }, changedMessage, 0},
        {"expected file number differs", [](FileIdentity& expected) { expected.inode += 1; }, changedMessage, 0},
        {"expected file system differs", [](FileIdentity& expected) { expected.device += 1; }, changedMessage, 0},
        {"source replaced by a link to its own copy",
         [&](FileIdentity&) {
             // The rename keeps the inode, so following the new link would lead to the very file
             // that was expected. The refusal therefore shows that the link itself is examined.
             std::filesystem::rename((dir / "src/a.psd").nativeBytes(), (dir / "real/copy.psd").nativeBytes());
             kivo::testing::makeSymlink((dir / "real/copy.psd").path(), dir / "src/a.psd");
         },
         changedMessage, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from the same tree. On the first pass none of these paths exist, which
        // both removal functions accept without an error.
        std::filesystem::remove_all((dir / "src").nativeBytes());
        std::filesystem::remove_all((dir / "real").nativeBytes());
        std::filesystem::remove((dir / "linked").nativeBytes());
        writeFile(dir / "src/a.psd", "layers");
        // A fixed time makes the changed-time case exact: 1700000100.5 is 100.25 seconds later,
        // far beyond the tolerance tested below.
        kivo::testing::setModificationTime(dir / "src/a.psd", 1700000000.25);
        kivo::testing::makeFolder(dir / "real");
        // Must come before arrange, which then makes either the disk or this value disagree.
        FileIdentity expected = Metadata::identity(dir / "src/a.psd");
        c.arrange(expected);
        // Only the first case creates "linked"; the others use the plain folder and so reach the
        // identity check with a valid destination.
        const FilePath destination = exists(dir / "linked") ? dir / "linked/a.psd" : dir / "real/a.psd";

        const int descriptors = openDescriptorCount();
        try {
            mover.moveWithoutReplacement(dir / "src/a.psd", destination, expected);
            ADD_FAILURE() << c.name << ": moved";
        } catch (const KivoError& error) {
            EXPECT_EQ(error.message().toStdString(), c.message.toStdString()) << c.name;
        } catch (const SystemError& error) {
            EXPECT_TRUE(c.message.isEmpty()) << c.name;
            EXPECT_EQ(error.code(), c.error) << c.name;
        }
        EXPECT_EQ(openDescriptorCount(), descriptors) << c.name << ": every descriptor closed";
        EXPECT_TRUE(exists(dir / "src/a.psd")) << c.name;
        // Covers both destinations, since linked/a.psd would also end up in "real".
        EXPECT_FALSE(exists(dir / "real/a.psd")) << c.name;
    }
}

TEST_F(FileOperatorTest, ALinkAnywhereOnTheSourcePathFailsTheWalk) {
    writeFile(dir / "real/deep/a.txt", "a");
    kivo::testing::makeSymlink((dir / "real").path(), dir / "linked");
    writeFile(dir / "real/a.txt", "a");
    // The link as an intermediate folder, then as the last folder.
    for (const QString source : {"deep/a.txt", "a.txt"}) {
        // Read through the real folder, so the identity matches and only the link in the source
        // path can stop the move.
        const FileIdentity identity = Metadata::identity((dir / "real").appending(source));
        EXPECT_EQ(systemErrorOf([&] {
                      mover.moveWithoutReplacement((dir / "linked").appending(source), dir / "b.txt", identity);
                  }),
                  ENOTDIR)
            << source.toStdString();
        EXPECT_TRUE(exists((dir / "real").appending(source)));
        EXPECT_FALSE(exists(dir / "b.txt"));
    }
}

TEST_F(FileOperatorTest, ModificationTimesWithinTenMicrosecondsCountAsEqual) {
    writeFile(dir / "a.txt", "a");
    kivo::testing::setModificationTime(dir / "a.txt", 1700000000.000001);
    FileIdentity expected = Metadata::identity(dir / "a.txt");
    // The expected time is now 5 microseconds after the file's own. Doubles near 1.7e9 are about
    // 0.24 microseconds apart, so the shift survives rounding and the move passes by tolerance,
    // not by equality.
    expected.modified = expected.modified + 0.000005;
    mover.moveWithoutReplacement(dir / "a.txt", dir / "b.txt", expected);
    EXPECT_TRUE(exists(dir / "b.txt"));
}

TEST_F(FileOperatorTest, RenameFailuresFailClosedWithTheSystemsError) {
    // EINVAL is what a file system without no-replace renames answers: never fall back to a rename
    // that could replace.
    writeFile(dir / "a.txt", "a");
    sys::testing::failNth(sys::Call::rename, 1, EINVAL);
    EXPECT_EQ(systemErrorOf([&] { mover.moveWithoutReplacement(dir / "a.txt", dir / "b.txt", std::nullopt); }), EINVAL);
    // The full listing shows both that the source stayed and that no b.txt appeared.
    EXPECT_EQ(kivo::testing::listFolder(dir.path()), QStringList{"a.txt"});
}

// A move into another folder flushes that folder alone: the rename is one transaction of the file
// system, which the flush commits whole. Its failure says that the file moved.
TEST_F(FileOperatorTest, AMoveFlushesOneFolderAndAFailedFlushSaysTheFileMoved) {
    writeFile(dir / "in/a.txt", "a");
    kivo::testing::makeFolder(dir / "out");
    sys::testing::failNth(sys::Call::fsync, 1, EIO);
    EXPECT_EQ(refusal([&] { mover.moveWithoutReplacement(dir / "in/a.txt", dir / "out/a.txt", std::nullopt); }),
              "Move occurred but directory synchronization failed. Inspect recovery before continuing.");
    sys::testing::reset();
    EXPECT_TRUE(exists(dir / "out/a.txt"));

    // Arms the second flush. The move back flushes once and never reaches it; flushing both
    // folders would make this call throw.
    sys::testing::failNth(sys::Call::fsync, 2, EIO);
    mover.moveWithoutReplacement(dir / "out/a.txt", dir / "in/a.txt", std::nullopt);
    EXPECT_TRUE(exists(dir / "in/a.txt"));
}

TEST_F(FileOperatorTest, CreatesAFolderWithMode0755AndFlushesItsParent) {
    // The process mask would otherwise be taken off the mode: with 077, 0755 becomes 0700. It is
    // put back before any assertion can leave the test.
    const mode_t mask = ::umask(0);
    mover.createDirectoryWithoutReplacement(dir / "Export");
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "Export").nativeBytes().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // 07777 drops the file type bits but keeps setuid, setgid and sticky, so these must be clear
    // as well.
    EXPECT_EQ(info.st_mode & 07777, 0755u);

    sys::testing::failNth(sys::Call::fsync, 1, EIO);
    EXPECT_EQ(refusal([&] { mover.createDirectoryWithoutReplacement(dir / "Assets"); }),
              "Directory created but synchronization failed.");
    // The new folder is not rolled back when the flush fails, as the message tells the caller.
    EXPECT_TRUE(exists(dir / "Assets"));
}

TEST_F(FileOperatorTest, FolderCreationReplacesNothingAndFollowsNoLink) {
    writeFile(dir / "Working", "a file");
    kivo::testing::makeFolder(dir / "Export");
    kivo::testing::makeFolder(dir / "real");
    kivo::testing::makeSymlink((dir / "real").path(), dir / "linked");
    const int descriptors = openDescriptorCount();
    EXPECT_EQ(systemErrorOf([&] { mover.createDirectoryWithoutReplacement(dir / "Working"); }), EEXIST);
    // An existing folder is an error too, not a success with nothing to do.
    EXPECT_EQ(systemErrorOf([&] { mover.createDirectoryWithoutReplacement(dir / "Export"); }), EEXIST);
    EXPECT_EQ(systemErrorOf([&] { mover.createDirectoryWithoutReplacement(dir / "linked/New"); }), ENOTDIR);
    EXPECT_EQ(systemErrorOf([&] { mover.createDirectoryWithoutReplacement(dir / "Working/New"); }), ENOTDIR);
    // Missing parents are not created on the way.
    EXPECT_EQ(systemErrorOf([&] { mover.createDirectoryWithoutReplacement(dir / "missing/New"); }), ENOENT);
    EXPECT_EQ(openDescriptorCount(), descriptors);
    EXPECT_EQ(readFile(dir / "Working"), "a file");
    EXPECT_TRUE(kivo::testing::listFolder(dir / "real").isEmpty());
}

TEST_F(FileOperatorTest, RemovesAFolderOnlyWhileItIsEmptyAndNeverThroughALink) {
    kivo::testing::makeFolder(dir / "empty");
    kivo::testing::makeFolder(dir / "hidden");
    // A dot file counts as content, so a folder that merely looks empty is kept.
    writeFile(dir / "hidden/.stray", "x");
    kivo::testing::makeFolder(dir / "nested/inner");
    kivo::testing::makeFolder(dir / "real/Empty");
    kivo::testing::makeSymlink((dir / "real/Empty").path(), dir / "linkToEmpty");
    kivo::testing::makeSymlink((dir / "real").path(), dir / "linked");
    writeFile(dir / "file", "a file");
    using Removal = FileOperator::Removal;
    struct Case {
        const char* folder;
        // Not compared when error is set, because a call that throws returns no value.
        Removal removal;
        int error; // the system error when it throws
    };
    const std::vector<Case> cases = {
        {"empty", Removal::removed, 0},
        {"hidden", Removal::kept, 0},
        {"nested", Removal::kept, 0},
        {"gone", Removal::absent, 0},
        {"linkToEmpty", Removal::kept, 0},
        {"file", Removal::kept, 0},
        {"linked/Empty", Removal::kept, ENOTDIR},
    };
    const int descriptors = openDescriptorCount();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.folder);
        // Stays empty if the call throws, so an unexpected error cannot pass for one of the
        // results.
        std::optional<Removal> removal;
        EXPECT_EQ(systemErrorOf([&] { removal = mover.removeDirectoryIfEmpty(dir / test.folder); }), test.error);
        if (!test.error) {
            EXPECT_EQ(removal, test.removal);
        }
    }
    EXPECT_EQ(openDescriptorCount(), descriptors);
    // Of everything set up above, only "empty" is gone.
    EXPECT_EQ(kivo::testing::listFolder(dir.path()),
              QStringList({"file", "hidden", "linkToEmpty", "linked", "nested", "real"}));
    EXPECT_EQ(kivo::testing::listFolder(dir / "hidden"), QStringList{".stray"});
    // Reached by two routes, the link to it and the link to its parent, and removed by neither.
    EXPECT_TRUE(exists(dir / "real/Empty"));
}

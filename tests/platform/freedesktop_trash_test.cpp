/*
 * Checks the freedesktop Trash on real folders: an item moves to `files` while a record of its old
 * path and deletion date goes to `info` under the same name. Each test has its own XDG_DATA_HOME,
 * the UTC zone and a fixed clock, so paths and dates can be compared exactly. The tests cover
 * naming, failed moves and restoring first, then items on other mounts, which must land in a trash
 * at the top of their own mount.
 */
#include "platform/trash/freedesktop_trash.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "scoped_environment.h"
#include "support/private_mounts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::readFile;
using kivo::testing::ScopedEnvironment;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

// 2027-01-15 08:00:00 UTC.
const Instant deletedAt = Instant::fromUnixSeconds(1'799'999'999 + 0.75);

class FreedesktopTrashTest : public ::testing::Test {
protected:
    // The order of these members matters: `data` is built from `dir`, and both `bin` and
    // `dataHome` from `data`, and C++ initialises members in the order they are declared.
    TempDir dir;
    FilePath data = dir / "share";
    FilePath bin = data / "Trash";
    ScopedEnvironment dataHome{"XDG_DATA_HOME", data.path().toUtf8()};
    ScopedEnvironment zone{"TZ", "UTC"};

    // A failure armed with failNth outlives the object under test, so it is cleared here, even
    // after a test that ended early.
    void TearDown() override { sys::testing::reset(); }

    FreedesktopTrash trash() {
        return FreedesktopTrash([] { return deletedAt; });
    }
};

} // namespace

TEST_F(FreedesktopTrashTest, RecordsTheEscapedPathAndLocalDateBeforeTheItemMoves) {
    const FilePath file = dir / "Inbox/Bản nháp 50%.psd";
    writeFile(file, "psd");
    // This local hides the fixture's path of the same name, which is why the path is written
    // `this->bin` from here on.
    FreedesktopTrash bin = trash();
    EXPECT_EQ(bin.homeTrash(), this->bin);

    const FilePath trashed = bin.moveToTrash(file);
    EXPECT_EQ(trashed, this->bin / "files/Bản nháp 50%.psd");
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(readFile(trashed), "psd");
    // Slashes stay as they are, while other reserved or non-ASCII bytes become %XX. The literal
    // below pins the result down on its own: "ả" is the three bytes E1 BA A3, a space is %20 and
    // the percent sign itself %25.
    const QByteArray escaped = QByteArray(file.path().toUtf8()).toPercentEncoding("/");
    EXPECT_TRUE(escaped.contains("B%E1%BA%A3n%20nh%C3%A1p%2050%25.psd"));
    // The clock stands at 1'799'999'999.75, a quarter of a second before 08:00:00, and the record
    // says 07:59:59: the fraction is dropped, not rounded up.
    EXPECT_EQ(readFile(this->bin / "info/Bản nháp 50%.psd.trashinfo"),
              "[Trash Info]\nPath=" + escaped + "\nDeletionDate=2027-01-15T07:59:59\n");
}

TEST_F(FreedesktopTrashTest, EqualNamesGetNumberedAndFoldersMoveWhole) {
    writeFile(dir / "a/report.pdf", "1");
    writeFile(dir / "b/report.pdf", "2");
    writeFile(dir / "c/Job/Working/x.psd", "x");
    FreedesktopTrash bin = trash();
    EXPECT_EQ(bin.moveToTrash(dir / "a/report.pdf"), this->bin / "files/report.pdf");
    // The number goes before the extension and starts at 2. The record takes the numbered name
    // too, since the two are matched by name.
    EXPECT_EQ(bin.moveToTrash(dir / "b/report.pdf"), this->bin / "files/report.2.pdf");
    EXPECT_EQ(bin.moveToTrash(dir / "c/Job"), this->bin / "files/Job");
    EXPECT_EQ(listFolder(this->bin / "files"), QStringList({"Job", "report.2.pdf", "report.pdf"}));
    EXPECT_EQ(listFolder(this->bin / "info"),
              QStringList({"Job.trashinfo", "report.2.pdf.trashinfo", "report.pdf.trashinfo"}));
    EXPECT_EQ(readFile(this->bin / "files/Job/Working/x.psd"), "x");
}

TEST_F(FreedesktopTrashTest, ALongNameIsShortenedSoItsRecordStillFits) {
    const QString name = QString(82, QChar(u'ả')) + ".psd"; // 250 bytes: a valid name, but not with ".trashinfo"
    writeFile(dir / name, "x");
    const FilePath trashed = trash().moveToTrash(dir / name);
    // A file name may have at most 255 bytes on common Linux file systems. The record's ending
    // adds 10, so 250 would become 260; the item's own name has to shrink to 245 bytes or fewer,
    // with its extension kept.
    EXPECT_LE((trashed.name() + ".trashinfo").toUtf8().size(), 255);
    EXPECT_TRUE(trashed.name().endsWith(".psd"));
    EXPECT_TRUE(exists(this->bin / ("info/" + trashed.name() + ".trashinfo")));
}

TEST_F(FreedesktopTrashTest, AFailedRenameLeavesTheItemAndNoRecord) {
    const FilePath file = dir / "Inbox/x.zip";
    writeFile(file, "zip");
    FreedesktopTrash bin = trash();
    // EXDEV is what rename gives between two mounts. It is armed only after the setup, so that the
    // rename that fails is the one made by moveToTrash.
    sys::testing::failNth(sys::Call::rename, 1, EXDEV);
    try {
        bin.moveToTrash(file);
        FAIL() << "a rename that cannot happen must fail, never copy";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.code(), EXDEV);
    }
    // The record is written before the item moves, so a failed move has to take the record away
    // again.
    EXPECT_EQ(readFile(file), "zip");
    EXPECT_TRUE(listFolder(this->bin / "info").isEmpty());
    EXPECT_TRUE(listFolder(this->bin / "files").isEmpty());
}

TEST_F(FreedesktopTrashTest, RestorePutsTheUnchangedFileBackOnlyOntoAFreeNameAndForgetsItsRecord) {
    const FilePath file = dir / "Inbox/poster.png";
    writeFile(file, "png");
    const FileIdentity identity = Metadata::identity(file);
    FreedesktopTrash bin = trash();
    const FilePath trashed = bin.moveToTrash(file);

    // Changes the file after its identity was taken, so the first restore is refused although the
    // old name is free.
    writeFile(trashed, "edited in the trash");
    EXPECT_THROW(bin.restore(trashed, file, identity), KivoError);
    EXPECT_FALSE(exists(file));
    // The identity is read again so that the next refusal can come only from the occupied name,
    // not from the edit.
    const FileIdentity edited = Metadata::identity(trashed);

    writeFile(file, "someone else");
    EXPECT_THROW(bin.restore(trashed, file, edited), SystemError);
    EXPECT_EQ(readFile(file), "someone else") << "nothing is ever replaced";
    EXPECT_EQ(readFile(trashed), "edited in the trash");
    EXPECT_TRUE(exists(this->bin / "info/poster.png.trashinfo"));

    std::filesystem::remove(file.nativeBytes());
    bin.restore(trashed, file, edited);
    EXPECT_EQ(readFile(file), "edited in the trash");
    EXPECT_TRUE(listFolder(this->bin / "files").isEmpty());
    EXPECT_TRUE(listFolder(this->bin / "info").isEmpty());
}

// An item on another volume goes to that volume's own trash; the scratch memory file system is such
// a volume where it exists. One test, so that no two runs share that trash at once.
TEST_F(FreedesktopTrashTest, AnItemOnAnotherVolumeGoesToThatVolumesOwnPrivateTrash) {
    struct stat shm {
    }, home{};
    // Equal device numbers would mean that /dev/shm lies on the same file system as the temporary
    // folder, and the test would show nothing about a second volume.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().nativeBytes().c_str(), &home) != 0 ||
        shm.st_dev == home.st_dev || ::access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no second writable volume";
    }
    const FilePath volumeTrash = FilePath::absolute(QStringLiteral("/dev/shm/.Trash-%1").arg(::getuid()));
    // The user running the tests may already have a trash on this volume. In that case it is
    // neither replaced by a link nor removed at the end.
    const bool hadTrash = exists(volumeTrash);
    const QString folderName = "kivo-trash-test-" + QString::number(::getpid());
    const FilePath folder = FilePath::absolute("/dev/shm/" + folderName);
    writeFile(folder / "big file.zip", "zip");

    if (!hadTrash) {
        // Someone else's link in place of the volume's trash is never followed.
        kivo::testing::makeSymlink(dir.path().path(), volumeTrash);
        EXPECT_THROW(trash().moveToTrash(folder / "big file.zip"), KivoError);
        EXPECT_EQ(readFile(folder / "big file.zip"), "zip");
        // Removes the link itself and not the folder it points to, which is this test's `dir`. The
        // name must be free for the next move to make a real trash there.
        std::filesystem::remove(volumeTrash.nativeBytes());
    }

    const FilePath trashed = trash().moveToTrash(folder / "big file.zip");
    const FilePath record = volumeTrash / ("info/" + trashed.name() + ".trashinfo");
    EXPECT_EQ(trashed.parent(), volumeTrash / "files");
    EXPECT_TRUE(readFile(record).contains("\nPath=" + folderName.toUtf8() + "/big%20file.zip\n"))
        << "paths in a volume's trash are relative to its top folder";
    struct stat info {};
    // lstat does not follow links, so the mode checked is that of the item at this very path.
    ASSERT_EQ(::lstat(volumeTrash.nativeBytes().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(listFolder(bin / "files").isEmpty());

    // Takes away only this test's own item and record; the whole trash goes only if the test
    // caused it to be made.
    std::filesystem::remove(trashed.nativeBytes());
    std::filesystem::remove(record.nativeBytes());
    std::filesystem::remove_all(folder.nativeBytes());
    if (!hadTrash) std::filesystem::remove_all(volumeTrash.nativeBytes());
}

// A folder of the same file system mounted again elsewhere (a bind mount) cannot take a rename from
// the home trash's mount: an item there goes to the trash at the top of its own mount.
TEST_F(FreedesktopTrashTest, AnItemBehindABindMountGoesToTheTrashOfThatMount) {
    // As a local, this is destroyed before the fixture's `dir`, which holds the mount point.
    kivo::testing::PrivateMounts mounts;
    const FilePath mounted = dir / "Mounted";
    if (const std::optional<std::string> refused = mounts.bind(dir / "Real", mounted)) {
        GTEST_SKIP() << "needs a bind mount: " << *refused;
    }
    writeFile(mounted / "Job/poster.png", "png");
    const FilePath trashed = trash().moveToTrash(mounted / "Job/poster.png");
    // Both sides of a bind mount report the same device number, so comparing st_dev would wrongly
    // choose the home trash. The recorded path counts from the top of the mount:
    // Mounted/Job/poster.png becomes Job/poster.png.
    const FilePath mountTrash = mounted / QStringLiteral(".Trash-%1").arg(::getuid());
    EXPECT_EQ(trashed, mountTrash / "files/poster.png");
    EXPECT_EQ(readFile(trashed), "png");
    EXPECT_TRUE(readFile(mountTrash / "info/poster.png.trashinfo").contains("\nPath=Job/poster.png\n"));
    EXPECT_FALSE(exists(bin / "files/poster.png"));
}

#include "core/engine/application_lock.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace kivo;
using namespace kivo::testing;

namespace {

const QString anotherInstance = QStringLiteral("Một bản Kivo khác đang chạy. Hãy thoát bản đó trước.");

template <class Call>
QString refusal(Call&& call) {
    try {
        call();
    } catch (const KivoError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

mode_t permissions(const FilePath& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.nativeBytes().c_str(), &info), 0);
    return info.st_mode & 07777;
}

// Whether a fresh open of the file could take the lock, i.e. nobody holds it.
bool lockIsFree(const FilePath& file) {
    const int fd = ::open(file.nativeBytes().c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

TEST(ApplicationLockTest, NewDataFolderHoldsOnlyAnEmptyPrivateLockFile) {
    TempDir dir;
    const FilePath data = dir / "share/Kivo";
    ApplicationLock lock(data);

    EXPECT_GE(lock.descriptor(), 0);
    EXPECT_EQ(permissions(data), 0700u);
    EXPECT_EQ(listFolder(data), QStringList{"session.lock"});
    EXPECT_EQ(permissions(data.appending("session.lock")), 0600u);
    EXPECT_TRUE(readFile(data.appending("session.lock")).isEmpty());
}

TEST(ApplicationLockTest, SecondLockIsRefusedWhileTheFirstLivesAndTakenAfterItsRelease) {
    TempDir dir;
    const FilePath data = dir / "Kivo";
    auto first = std::make_unique<ApplicationLock>(data);

    EXPECT_EQ(refusal([&] { ApplicationLock second(data); }), anotherInstance);
    // The refused attempt must not have dropped the first owner's lock.
    EXPECT_EQ(refusal([&] { ApplicationLock third(data); }), anotherInstance);
    EXPECT_FALSE(lockIsFree(data.appending("session.lock")));

    first.reset();
    EXPECT_TRUE(lockIsFree(data.appending("session.lock")));
    EXPECT_TRUE(exists(data.appending("session.lock")));
    EXPECT_NO_THROW(ApplicationLock again(data));
}

// A link planted at the lock's name is neither followed nor locked: the folder itself is locked, read-only,
// and the link's target is left alone.
TEST(ApplicationLockTest, LinkAtTheLockFileNameLocksTheFolderReadOnlyAndLeavesItsTargetAlone) {
    TempDir dir;
    const FilePath data = dir / "Kivo";
    writeFile(dir / "target", "keep");
    makeFolder(data);
    makeFolder(dir / "Other");
    makeSymlink((dir / "target").path(), data.appending("session.lock"));
    makeSymlink((dir / "missing").path(), dir / "Other/session.lock");

    for (const FilePath& folder : {data, dir / "Other"}) {
        SCOPED_TRACE(folder.path().toStdString());
        ApplicationLock lock(folder);
        ASSERT_TRUE(lock.unwritable());
        EXPECT_EQ(lock.unwritable()->code(), ELOOP);
        EXPECT_EQ(lock.unwritable()->subject(), QStringLiteral("session.lock"));
        EXPECT_EQ(refusal([&] { ApplicationLock second(folder); }), anotherInstance);
        EXPECT_THROW(lock.takeForWriting(), SystemError);
        EXPECT_TRUE(lock.unwritable());
    }
    EXPECT_EQ(readFile(dir / "target"), "keep");
    EXPECT_TRUE(lockIsFree(dir / "target"));
    EXPECT_FALSE(exists(dir / "missing"));
}

// Whatever keeps "session.lock" from being opened for writing (a read-only mount, no permission, a full
// volume), the folder is still locked against a second instance, read-only with the reason, and once
// the file can be opened for writing the lock moves onto it without letting go.
TEST(ApplicationLockTest, ALockFileThatCannotBeOpenedForWritingIsLockedReadOnlyWithTheReason) {
    for (const int code : {EROFS, EACCES, EPERM, ENOSPC, EIO}) {
        SCOPED_TRACE(code);
        TempDir dir;
        const FilePath data = dir / "Kivo";
        { ApplicationLock earlier(data); }

        sys::testing::failNth(sys::Call::open, 1, code);
        ApplicationLock lock(data);
        sys::testing::reset();
        ASSERT_TRUE(lock.unwritable());
        EXPECT_EQ(lock.unwritable()->code(), code);
        EXPECT_EQ(lock.unwritable()->subject(), QStringLiteral("session.lock"));
        EXPECT_EQ(refusal([&] { ApplicationLock second(data); }), anotherInstance);

        sys::testing::failNth(sys::Call::open, 1, code);
        try {
            lock.takeForWriting();
            ADD_FAILURE() << "taken for writing while the file still cannot be opened";
        } catch (const SystemError& error) {
            EXPECT_EQ(error.code(), code);
        }
        sys::testing::reset();
        EXPECT_EQ(refusal([&] { ApplicationLock second(data); }), anotherInstance) << "still held";

        lock.takeForWriting();
        EXPECT_FALSE(lock.unwritable());
        EXPECT_EQ(::fcntl(lock.descriptor(), F_GETFL) & O_ACCMODE, O_RDWR);
        EXPECT_EQ(refusal([&] { ApplicationLock second(data); }), anotherInstance);
    }
}

// Nothing is read from the lock file, yet a FIFO at its name must not make the start wait: where it cannot
// be opened for writing, the open for reading that locks it instead returns at once, and a second
// instance is still refused.
TEST(ApplicationLockTest, AFifoAtTheLocksNameIsLockedWithoutWaiting) {
    TempDir dir;
    const FilePath data = dir / "Kivo";
    makeSpecialItem(SpecialItem::fifo, data.appending("session.lock"));
    bool waited = false;
    const QString second = withoutWaitingOn(
        data.appending("session.lock"),
        [&] {
            sys::testing::failNth(sys::Call::open, 1, EACCES);
            ApplicationLock lock(data);
            sys::testing::reset();
            EXPECT_TRUE(lock.unwritable());
            return refusal([&] { ApplicationLock other(data); });
        },
        waited);
    sys::testing::reset();
    EXPECT_FALSE(waited);
    EXPECT_EQ(second, anotherInstance);
}

// With no lock file and none to be made, the folder itself is locked; a second instance that cannot
// make one either is refused.
TEST(ApplicationLockTest, NoLockFileAndNoneToBeMadeLocksTheFolder) {
    TempDir dir;
    const FilePath data = dir / "Kivo";
    makeFolder(data);
    sys::testing::failNth(sys::Call::open, 1, EROFS);
    ApplicationLock lock(data);
    ASSERT_TRUE(lock.unwritable());
    EXPECT_EQ(lock.unwritable()->code(), EROFS);
    EXPECT_FALSE(exists(data.appending("session.lock")));
    sys::testing::failNth(sys::Call::open, 1, EROFS);
    EXPECT_EQ(refusal([&] { ApplicationLock second(data); }), anotherInstance);
    sys::testing::reset();
}

TEST(ApplicationLockTest, DataFolderThatCannotBeMadeGivesThePlatformError) {
    TempDir dir;
    writeFile(dir / "Kivo", "a file where the folder should be");
    try {
        ApplicationLock lock(dir / "Kivo");
        FAIL() << "a file in the folder's place was accepted";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.code(), ENOTDIR);
        EXPECT_EQ(error.subject(), QStringLiteral("Kivo")) << "the start-up failure says which folder";
    }
}

#include "core/engine/application_lock.h"

#include "core/base/sys_calls.h"
#include "core/persistence/local_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kivo {

namespace {

const QString anotherInstance = QStringLiteral("Một bản Kivo khác đang chạy. Hãy thoát bản đó trước.");

// O_NOFOLLOW: a link planted at the lock's name must not make us create or lock its target. Nothing is
// ever read from the file, yet neither open may wait: O_NONBLOCK makes one of a FIFO put at the lock's
// name return at once (a FIFO opened for reading alone waits for a writer), O_NOCTTY keeps a terminal
// from becoming the program's. On a regular file both change nothing.
constexpr int neverWaiting = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

int openForWriting(const FilePath& file) {
    return sys::openAt(AT_FDCWD, file.nativeBytes().c_str(), O_RDWR | O_CREAT | neverWaiting, 0600);
}

// What can still be locked where the file cannot be opened for writing: the file for reading, else
// the folder. An flock taken on a descriptor opened for reading excludes one opened for writing just
// the same, since both lie on the file itself.
int openForReading(const FilePath& file) {
    const int fd = ::open(file.nativeBytes().c_str(), O_RDONLY | neverWaiting);
    if (fd >= 0) {
        return fd;
    }
    return ::open(file.parent().nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// flock locks belong to the open file description, so a second lock object in this very process is
// refused just like another process.
bool lock(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

} // namespace

ApplicationLock::ApplicationLock(const FilePath& directory)
    : file_(directory.appending(QStringLiteral("session.lock"))) {
    store_io::createFolders(directory);
    descriptor_ = openForWriting(file_);
    if (descriptor_ < 0) {
        unwritable_ = SystemError(errno, file_.name());
        descriptor_ = openForReading(file_);
        if (descriptor_ < 0) {
            throw *unwritable_;
        }
    }
    if (!lock(descriptor_)) {
        ::close(descriptor_);
        throw KivoError(anotherInstance);
    }
}

ApplicationLock::~ApplicationLock() {
    ::flock(descriptor_, LOCK_UN);
    ::close(descriptor_);
}

void ApplicationLock::takeForWriting() {
    if (!unwritable_) {
        return;
    }
    const int fd = openForWriting(file_);
    if (fd < 0) {
        throw SystemError(errno, file_.name());
    }
    // Where the lock held is on this very file (opened for reading), the new description cannot take it
    // while the old one holds it, so the old one lets go first. Should another process take it in
    // between, the lock is lost and the caller stays read-only: nothing is written without it.
    if (!lock(fd)) {
        ::flock(descriptor_, LOCK_UN);
        if (!lock(fd)) {
            const int error = errno;
            ::close(fd);
            // Taken back if it can be: the data folder stays shown, read-only, by its one owner.
            lock(descriptor_);
            throw SystemError(error, file_.name());
        }
    }
    ::flock(descriptor_, LOCK_UN);
    ::close(descriptor_);
    descriptor_ = fd;
    unwritable_.reset();
}

} // namespace kivo

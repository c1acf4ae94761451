#include "core/engine/application_lock.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/persistence/local_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kivo {

namespace {

int openLockFile(const FilePath& directory) {
    store_io::createFolders(directory);
    const FilePath file = directory.appending(QStringLiteral("session.lock"));
    // O_NOFOLLOW: a link planted at the lock's name must not make us create or lock its target.
    const int fd = sys::openAt(AT_FDCWD, file.nativeBytes().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw KivoError(QStringLiteral("Cannot open app session lock."));
    }
    // flock locks belong to the open file description, so a second lock object in this very process
    // is refused just like another process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw KivoError(
            QStringLiteral("Another Kivo instance is running. File operations are disabled in this instance."));
    }
    return fd;
}

} // namespace

ApplicationLock::ApplicationLock(const FilePath& directory) : descriptor_(openLockFile(directory)) {}

ApplicationLock::~ApplicationLock() {
    ::flock(descriptor_, LOCK_UN);
    ::close(descriptor_);
}

} // namespace kivo

#pragma once

#include "core/base/errors.h"
#include "core/base/file_path.h"

#include <optional>

namespace kivo {

// Makes this process the one owner of the data folder. The lock sits on the open descriptor of the
// empty file "session.lock", never on the file's existence, so a lock file left behind by a crashed
// run does not block the next start: the kernel drops the lock with the process.
//
// A data folder that cannot be written (a read-only mount, a folder of someone else's, a link planted
// at the lock's name) is still locked, so that its data can be shown: the file opened for reading
// only, or, when even that fails, the folder itself. The lock then says why it could not be opened for
// writing, and its owner writes nothing until takeForWriting() succeeds.
class ApplicationLock {
public:
    // Creates the data folder (owner-only) when missing, opens "session.lock" in it and takes the
    // lock without waiting. Throws the platform error when the folder cannot be made or opened at
    // all, and KivoError when another instance holds the lock.
    explicit ApplicationLock(const FilePath& directory);
    ~ApplicationLock();

    ApplicationLock(const ApplicationLock&) = delete;
    ApplicationLock& operator=(const ApplicationLock&) = delete;

    int descriptor() const { return descriptor_; }
    const FilePath& file() const { return file_; }
    // Why "session.lock" could not be opened for writing; none while it is.
    const std::optional<SystemError>& unwritable() const { return unwritable_; }
    // Opens "session.lock" for writing and moves the lock onto it, holding the old one until then.
    // Throws the platform error naming the file when it still cannot be opened, or is locked by another
    // process (EWOULDBLOCK); the old lock stays held then.
    void takeForWriting();

private:
    FilePath file_;
    int descriptor_;
    std::optional<SystemError> unwritable_;
};

} // namespace kivo

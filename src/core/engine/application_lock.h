#pragma once

#include "core/base/file_path.h"

namespace kivo {

// Makes this process the one owner of the data folder. The lock sits on the open descriptor of the
// empty file "session.lock", never on the file's existence, so a lock file left behind by a crashed
// run does not block the next start: the kernel drops the lock with the process.
class ApplicationLock {
public:
    // Creates the data folder (owner-only) when missing, opens "session.lock" in it and takes the
    // lock without waiting. Throws the platform error when the folder cannot be made, and KivoError
    // when the file cannot be opened or another instance holds the lock.
    explicit ApplicationLock(const FilePath& directory);
    ~ApplicationLock();

    ApplicationLock(const ApplicationLock&) = delete;
    ApplicationLock& operator=(const ApplicationLock&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace kivo

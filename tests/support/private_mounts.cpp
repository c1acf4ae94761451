/*
 * Gives a test thread its own mount namespace, mounts file systems there, and uses up their blocks
 * or inodes. Both tmpfs() and bind() go through mount(), which enters the namespace first and
 * notes each mount that worked for the destructor to undo. Failures come back as text built from
 * errno, and an empty optional means success. The namespace belongs to the calling thread, so an
 * object is to be used and destroyed on one thread.
 */
#include "support/private_mounts.h"

#include "support/temp_dir.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kivo::testing {

namespace {

// Once per thread: a mount namespace of its own, with nothing propagating out of it.
std::optional<std::string> ownNamespace() {
    // The lambda runs once per thread and its outcome is kept, so a refusal is repeated to later
    // callers without another try.
    static thread_local std::optional<std::string> refused = []() -> std::optional<std::string> {
        if (::unshare(CLONE_NEWNS) != 0) {
            return std::string("no mount namespace of its own: ") + std::strerror(errno);
        }
        // A new namespace starts as a copy whose mounts may still share events with the old one;
        // without this recursive change, later mounts could appear outside.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        }
        return std::nullopt;
    }();
    return refused;
}

} // namespace

PrivateMounts::~PrivateMounts() {
    // Newest first, because a later mount may lie inside an earlier one. MNT_DETACH takes the
    // mount out of the tree even while files on it are open.
    for (auto at = mounted_.rbegin(); at != mounted_.rend(); ++at) {
        ::umount2(at->nativeBytes().c_str(), MNT_DETACH);
    }
}

std::optional<std::string> PrivateMounts::mount(const char* source, const FilePath& at, const char* type,
                                                unsigned long flags, const std::string& options) {
    if (std::optional<std::string> refused = ownNamespace()) {
        return refused;
    }
    makeFolder(at);
    if (::mount(source, at.nativeBytes().c_str(), type, flags, options.empty() ? nullptr : options.c_str()) != 0) {
        return std::string("cannot mount ") + (type ? type : "a bind mount") + ": " + std::strerror(errno);
    }
    mounted_.push_back(at);
    return std::nullopt;
}

// For 1048576 bytes and 10 inodes the options read "size=1048576,nr_inodes=10,mode=0700"; with 0
// inodes the middle part is left out and the kernel's default applies.
std::optional<std::string> PrivateMounts::tmpfs(const FilePath& at, long bytes, long inodes) {
    const std::string limit = inodes > 0 ? ",nr_inodes=" + std::to_string(inodes) : std::string();
    return mount("tmpfs", at, "tmpfs", 0, "size=" + std::to_string(bytes) + limit + ",mode=0700");
}

std::optional<std::string> PrivateMounts::bind(const FilePath& from, const FilePath& at) {
    makeFolder(from);
    return mount(from.nativeBytes().c_str(), at, nullptr, MS_BIND, {});
}

std::optional<std::string> PrivateMounts::setReadOnly(const FilePath& at, bool readOnly) {
    // MS_BIND beside MS_REMOUNT changes the flags of this one mount point, not of the file system
    // behind it.
    const unsigned long flags = MS_REMOUNT | MS_BIND | (readOnly ? MS_RDONLY : 0);
    if (::mount(nullptr, at.nativeBytes().c_str(), nullptr, flags, nullptr) != 0) {
        return std::string("cannot remount ") + (readOnly ? "read-only: " : "writable: ") + std::strerror(errno);
    }
    return std::nullopt;
}

long pagesFree(const FilePath& folder) {
    struct statvfs info {};
    if (::statvfs(folder.nativeBytes().c_str(), &info) != 0) {
        return -1;
    }
    return static_cast<long>(info.f_bavail);
}

bool fillLeaving(const FilePath& folder, long pages, const QString& name) {
    struct statvfs info {};
    if (::statvfs(folder.nativeBytes().c_str(), &info) != 0) {
        return false;
    }
    const int fd =
        ::open(folder.appending(name).nativeBytes().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // A page at a time: what a file takes beyond its bytes (none on tmpfs) is then counted too.
    const std::string page(info.f_bsize, 'x');
    // With 10 blocks free and 3 wanted, seven one-block writes end the loop. A failed count (-1)
    // ends it too.
    while (pagesFree(folder) > pages) {
        if (::write(fd, page.data(), page.size()) != static_cast<ssize_t>(page.size())) {
            break;
        }
    }
    ::close(fd);
    // Also false when fewer blocks than asked were free from the start, since nothing is written
    // then.
    return pagesFree(folder) == pages;
}

long fillInodes(const FilePath& folder) {
    for (long made = 0;; ++made) {
        const FilePath file = folder.appending(QStringLiteral("inode-%1").arg(made));
        const int fd = ::open(file.nativeBytes().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // With five inodes free, inode-0 to inode-4 are made and the sixth open fails, giving
            // 5. A name already there fails with EEXIST through O_EXCL and gives -1.
            return errno == ENOSPC ? made : -1;
        }
        ::close(fd);
    }
}

} // namespace kivo::testing

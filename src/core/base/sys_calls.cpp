/*
 * Wraps file system calls so that a test can make a chosen one fail, or end the process right
 * after it, and so that a failed creation can be traced to a lack of inodes. A wrapper asks
 * `injected` first, which can stop it before the kernel is reached, and hands the real result to
 * `finished`. The plans are shared by all threads, while the inode finding belongs to one thread
 * and lasts until its next wrapped call.
 */
#include "core/base/sys_calls.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace kivo::sys {

namespace {

// `planned` is indexed by the numeric value of a `Call` with no bounds check, so every value must
// stay below this.
constexpr size_t callKinds = 9;

struct PlannedFailure {
    std::atomic<int> remaining{0}; // calls left before the failing one; 0 = none planned
    std::atomic<int> error{0};
    std::atomic<bool> lasting{false}; // every call from the failing one on fails
    std::atomic<int> untilExit{0};    // calls left until the process ends after one; 0 = none planned
    std::atomic<int> exitStatus{0};
};

std::array<PlannedFailure, callKinds> planned;

// What the last call of this thread found: see lastCallFoundNoFreeInodes.
thread_local bool foundNoFreeInodes = false;

// True when this call is the one a test asked to fail; errno is then set. Every call starts here.
bool injected(Call call) {
    // Cleared before the plan is looked at, so a planned ENOSPC never passes for an inode
    // shortage.
    foundNoFreeInodes = false;
    auto& plan = planned[static_cast<size_t>(call)];
    if (plan.remaining.load(std::memory_order_relaxed) == 0) {
        return false;
    }
    // `fetch_sub` returns the value before the decrement: with 3 planned, the calls see 3, 2 and
    // 1, and the third fails. A lasting plan puts the 1 back, so the next call fails too.
    if (plan.remaining.fetch_sub(1) == 1) {
        if (plan.lasting.load()) {
            plan.remaining.store(1);
        }
        errno = plan.error.load();
        return true;
    }
    return false;
}

// Passes the call's result through, unless a test asked the process to end right after this call.
template <class Result>
Result finished(Call call, Result result) {
    // Reached only by calls that were really made, so one failed by plan does not count here.
    // `_exit` runs no exit handlers and flushes no stdio buffers, leaving the files as this call
    // left them.
    auto& plan = planned[static_cast<size_t>(call)];
    if (plan.untilExit.load(std::memory_order_relaxed) != 0 && plan.untilExit.fetch_sub(1) == 1) {
        ::_exit(plan.exitStatus.load());
    }
    return result;
}

// Whether the file system of the folder that `path` (relative to `directory`) would be made in has no
// free inode left. Asked only after a creation failed with ENOSPC; errno is kept.
bool noFreeInodesWhereMade(int directory, const char* path) {
    const int saved = errno;
    struct statvfs info {};
    int result = -1;
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        // AT_FDCWD is no real descriptor and `fstatvfs` would reject it, hence the path ".".
        result = directory == AT_FDCWD ? ::statvfs(".", &info) : ::fstatvfs(directory, &info);
    } else {
        // "a/b/c" gives "a/b"; for "/c" the slash is the first character and is kept, giving "/".
        const std::string parent(path, slash == path ? 1 : static_cast<size_t>(slash - path));
        const int folder = ::openat(directory, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            result = ::fstatvfs(folder, &info);
            ::close(folder);
        }
    }
    errno = saved;
    return result == 0 && noFreeInodes(info);
}

// Notes whether a creation of `path` that just failed did so for want of an inode.
void noteCreation(int result, int directory, const char* path) {
    if (result < 0 && errno == ENOSPC) {
        foundNoFreeInodes = noFreeInodesWhereMade(directory, path);
    }
}

} // namespace

bool lastCallFoundNoFreeInodes() {
    return foundNoFreeInodes;
}

bool noFreeInodes(const struct statvfs& info) {
    // Some file systems have no fixed number of inodes and report a total of 0, which must not
    // read as exhausted. Free blocks are required as well, so a plainly full disk is not blamed on
    // inodes.
    return info.f_files > 0 && info.f_ffree == 0 && info.f_bavail > 0;
}

int openAt(int directory, const char* path, int flags, mode_t mode) {
    if (injected(Call::open)) return -1;
    int fd;
    // Retries after a signal stay inside one wrapped call, so a plan counts them once.
    do {
        fd = ::openat(directory, path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (flags & O_CREAT) {
        noteCreation(fd, directory, path);
    }
    return finished(Call::open, fd);
}

int openWithoutLinks(const char* path, int flags) {
    if (injected(Call::open)) return -1;
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    int fd;
    do {
        fd = static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path, &how, sizeof how));
    } while (fd < 0 && errno == EINTR);
    if (flags & O_CREAT) {
        noteCreation(fd, AT_FDCWD, path);
    }
    return finished(Call::open, fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    if (injected(Call::write)) return -1;
    return finished(Call::write, ::write(fd, data, size));
}

int fsync(int fd) {
    if (injected(Call::fsync)) return -1;
    return finished(Call::fsync, ::fsync(fd));
}

int renameAt(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned flags) {
    if (injected(Call::rename)) return -1;
    return finished(Call::rename,
                    static_cast<int>(::syscall(SYS_renameat2, fromDirectory, from, toDirectory, to, flags)));
}

int mkdirAt(int directory, const char* path, mode_t mode) {
    if (injected(Call::mkdir)) return -1;
    const int result = ::mkdirat(directory, path, mode);
    noteCreation(result, directory, path);
    return finished(Call::mkdir, result);
}

int unlinkAt(int directory, const char* path, int flags) {
    if (injected(Call::unlink)) return -1;
    return finished(Call::unlink, ::unlinkat(directory, path, flags));
}

namespace {

// A write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
// remaining 6. On false, errno holds the reason and earlier pieces may already be in the file.
template <class Write>
bool writeWhole(const void* data, size_t size, Write&& write) {
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(next, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

// Counts as one `Call::append` however many pieces it takes; going to `::write` directly keeps
// plans for `Call::write` out of it.
bool append(int fd, const void* data, size_t size) {
    if (injected(Call::append)) return false;
    return finished(Call::append,
                    writeWhole(data, size, [fd](const char* next, size_t left) { return ::write(fd, next, left); }));
}

int fdatasync(int fd) {
    if (injected(Call::datasync)) return -1;
    return finished(Call::datasync, ::fdatasync(fd));
}

int ftruncate(int fd, off_t length) {
    if (injected(Call::truncate)) return -1;
    return finished(Call::truncate, ::ftruncate(fd, length));
}

bool writeAll(int fd, const void* data, size_t size) {
    // Uses this namespace's `write`, so each piece counts as a `Call::write` and a test can fail a
    // later one with the first already written.
    return writeWhole(data, size, [fd](const char* next, size_t left) { return write(fd, next, left); });
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
}

int Descriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Descriptor::reset(int fd) {
    if (fd_ >= 0) {
        // `close` may change errno, and a caller may still need the reason of an earlier failure
        // when a descriptor is closed on the way out.
        const int saved = errno;
        ::close(fd_);
        errno = saved;
    }
    fd_ = fd;
}

namespace testing {

void failNth(Call call, int nth, int error) {
    auto& plan = planned[static_cast<size_t>(call)];
    plan.error.store(error);
    plan.lasting.store(false);
    // Stored last, since a nonzero count is what arms the plan: the error must be in place by
    // then.
    plan.remaining.store(nth);
}

void failFrom(Call call, int nth, int error) {
    failNth(call, nth, error);
    // Has to follow `failNth`, which clears the flag.
    planned[static_cast<size_t>(call)].lasting.store(true);
}

void exitAfterNth(Call call, int nth, int status) {
    auto& plan = planned[static_cast<size_t>(call)];
    plan.exitStatus.store(status);
    plan.untilExit.store(nth);
}

void reset() {
    // A plan that has not run out stays armed for later calls until it is replaced or cleared
    // here.
    for (auto& plan : planned) {
        plan.remaining.store(0);
        plan.error.store(0);
        plan.lasting.store(false);
        plan.untilExit.store(0);
        plan.exitStatus.store(0);
    }
}

} // namespace testing

} // namespace kivo::sys

#pragma once

// The thin seam through which the store, the journal and the mover reach the file system. Each call
// behaves exactly like the system call it names (returns -1 and sets errno on failure); tests can make
// the Nth call of one kind fail with a chosen errno so that every failure path runs, not just the
// happy one, or end the process right after it, to see what a crash at that step leaves behind.

#include <sys/statvfs.h>
#include <sys/types.h>

#include <cstddef>

namespace kivo::sys {

enum class Call { open, write, fsync, rename, mkdir, unlink, append, datasync, truncate };

int openAt(int directory, const char* path, int flags, mode_t mode = 0);
// openat2 of an absolute path, refusing a link anywhere on it (RESOLVE_NO_SYMLINKS, ELOOP) in the
// kernel's own walk: one call where a walk of openat calls takes one per component. ENOSYS on kernels
// before 5.6. Counts as an open.
int openWithoutLinks(const char* path, int flags);
ssize_t write(int fd, const void* data, size_t size);
int fsync(int fd);
// renameat2; `flags` as for renameat2 (0 replaces, RENAME_NOREPLACE never replaces).
int renameAt(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned flags);
int mkdirAt(int directory, const char* path, mode_t mode);
int unlinkAt(int directory, const char* path, int flags);
// Writes the whole buffer to a descriptor opened with O_APPEND, retrying short writes and EINTR; false
// with errno set on failure, when part of the buffer may have been written.
bool append(int fd, const void* data, size_t size);
int fdatasync(int fd);
int ftruncate(int fd, off_t length);

// Writes the whole buffer, retrying short writes and EINTR; false with errno set on failure.
bool writeAll(int fd, const void* data, size_t size);

// ENOSPC says that a file system has no room, but a file system that still has room also refuses a new
// file or folder with it once its inodes are all used. Whether the last call made through this seam on
// this thread was such a refusal: an open that creates or a mkdir that failed with ENOSPC where the
// file system of the folder it created in has no free inode left. False after any other call, and after
// a failure a test planned.
bool lastCallFoundNoFreeInodes();
// The rule, for what statvfs says of a file system: its inodes are counted, none is free, and it still
// has room. A file system that counts none (btrfs answers 0 of 0) never runs out of them, and one out
// of room as well is simply full.
bool noFreeInodes(const struct statvfs& info);

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

namespace testing {
// Makes the `nth` (1-based) next call of `call` fail with `error`, counting from now.
void failNth(Call call, int nth, int error);
// As failNth, and every call of that kind after it fails too: a disk that stays full.
void failFrom(Call call, int nth, int error);
// Ends the process with _exit(status) right after the `nth` (1-based) next call of `call` returns,
// counting from now: a crash at a chosen step, for tests that run the work in a child process.
void exitAfterNth(Call call, int nth, int status);
// Removes every planned failure and exit and resets the counters.
void reset();
} // namespace testing

} // namespace kivo::sys

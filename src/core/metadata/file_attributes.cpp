#include "core/metadata/file_attributes.h"

#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/sys_calls.h"
#include "core/metadata/folder_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>

namespace kivo {

namespace {

// The mount id costs nothing more in the same call.
constexpr unsigned wanted =
    STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME | STATX_MNT_ID;
constexpr unsigned required = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME;

ItemKind kindOf(const struct statx& info) {
    if (!(info.stx_mask & STATX_TYPE)) {
        return ItemKind::other;
    }
    switch (info.stx_mode & S_IFMT) {
    case S_IFREG:
        return ItemKind::regularFile;
    case S_IFDIR:
        return ItemKind::directory;
    case S_IFLNK:
        return ItemKind::symbolicLink;
    default:
        return ItemKind::other;
    }
}

Instant instantOf(const struct statx_timestamp& time) {
    return Instant::fromTimespec({static_cast<time_t>(time.tv_sec), static_cast<long>(time.tv_nsec)});
}

dev_t deviceOf(const struct statx& info) {
    return makedev(info.stx_dev_major, info.stx_dev_minor);
}

int statxWithoutFollowing(int directory, const char* path, int flags, struct statx& info) {
    return ::statx(directory, path, flags | AT_SYMLINK_NOFOLLOW, wanted, &info) == 0 ? 0 : errno;
}

void statxOrThrow(int directory, const char* path, int flags, struct statx& info) {
    if (const int error = statxWithoutFollowing(directory, path, flags, info)) {
        throw SystemError(error);
    }
}

// Everything but the file-system number, which needs a descriptor on the item's file system.
FileAttributes attributesOf(const struct statx& info) {
    FileAttributes attributes;
    attributes.kind = kindOf(info);
    attributes.complete = (info.stx_mask & required) == required;
    attributes.inode = info.stx_ino;
    attributes.size = info.stx_size;
    attributes.modified = instantOf(info.stx_mtime);
    if (info.stx_mask & STATX_BTIME) {
        attributes.created = instantOf(info.stx_btime);
    }
    if (info.stx_mask & STATX_CTIME) {
        attributes.changed = instantOf(info.stx_ctime);
    }
    if (info.stx_mask & STATX_MNT_ID) {
        attributes.mount = info.stx_mnt_id;
    }
    return attributes;
}

bool needsFileSystemNumber(const FileAttributes& attributes) {
    return attributes.kind == ItemKind::regularFile && attributes.complete;
}

} // namespace

// Reads through a descriptor on the item itself (O_PATH|O_NOFOLLOW opens a link as the link), so the
// attributes and the file-system number come from the same object.
FileAttributes readAttributes(int directory, const char* name) {
    sys::Descriptor item(::openat(directory, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!item.valid()) {
        throwSystemError();
    }
    struct statx info {};
    statxOrThrow(item.get(), "", AT_EMPTY_PATH, info);
    FileAttributes attributes = attributesOf(info);
    if (needsFileSystemNumber(attributes)) {
        attributes.device = fileSystemNumber(item.get(), deviceOf(info));
    }
    return attributes;
}

FileAttributes readAttributes(const FilePath& path) {
    return readAttributes(AT_FDCWD, path.nativeBytes().c_str());
}

namespace {

// The attributes of the entry `name` of the folder open at `directory` from its statx; `folderNumber`
// gives the folder's file-system number.
template <class FolderNumber>
FileAttributes entryAttributes(int directory, dev_t directoryDevice, const char* name, const struct statx& info,
                               FolderNumber folderNumber) {
    FileAttributes attributes = attributesOf(info);
    if (!needsFileSystemNumber(attributes)) {
        return attributes;
    }
    if (deviceOf(info) != directoryDevice) {
        // A file mounted over the entry lives on another file system; read it through its own
        // descriptor rather than asking the folder's file system for its number.
        return readAttributes(directory, name);
    }
    attributes.device = folderNumber();
    return attributes;
}

} // namespace

FileAttributes readAttributes(int directory, dev_t directoryDevice, const char* name) {
    struct statx info {};
    statxOrThrow(directory, name, 0, info);
    return entryAttributes(directory, directoryDevice, name, info,
                           [&] { return fileSystemNumber(directory, directoryDevice); });
}

FileAttributes readAttributes(const FolderReader& folder, const char* name) {
    return attributesOf(folder, name, readEntryStatus(folder, name));
}

EntryStatus readEntryStatus(const FolderReader& folder, const char* name) noexcept {
    EntryStatus status;
    status.error = statxWithoutFollowing(folder.fd(), name, 0, status.info);
    return status;
}

FileAttributes attributesOf(const FolderReader& folder, const char* name, const EntryStatus& status) {
    if (status.error) {
        throw SystemError(status.error);
    }
    return entryAttributes(folder.fd(), folder.device(), name, status.info, [&] { return folder.fileSystemNumber(); });
}

} // namespace kivo

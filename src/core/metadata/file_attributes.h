#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"

#include <cstdint>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

namespace kivo {

class FolderReader;

enum class ItemKind { regularFile, directory, symbolicLink, other };

// What one statx call tells about an item, read without following a final symbolic link.
struct FileAttributes {
    ItemKind kind = ItemKind::other;
    // True when inode, size and modification time were all reported.
    bool complete = false;
    // The file-system number (fileSystemNumber); filled for complete regular files only, the only
    // items whose identity anyone asks for.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    Instant modified;
    // Only when the file system records a birth time.
    std::optional<Instant> created;
    // When the item itself last changed (its name, its attributes, its data): a move's rename sets it.
    std::optional<Instant> changed;
    // The mount the item is reached through (mountID), when statx tells it (kernels from 5.8 on).
    std::optional<std::uint64_t> mount;
};

// The attributes of the item at `path`; throws SystemError (ENOENT when nothing is there).
FileAttributes readAttributes(const FilePath& path);
// The attributes of the entry `name` of an open folder; throws SystemError. One statx, so a listing
// that builds records pays a single attribute read per file.
FileAttributes readAttributes(const FolderReader& folder, const char* name);
// The attributes of the entry `name` of the folder open at `directory`, read through a descriptor on
// the entry itself; throws SystemError. For writers that walked to the folder without following links
// and must judge the entry they are about to change, not whatever its path points at by then.
FileAttributes readAttributes(int directory, const char* name);
// The same in one statx for an entry on the folder's own file system, whose st_dev is
// `directoryDevice`: the file-system number is then the folder's. An entry on another (a file mounted
// over it) is read through its own descriptor, as above.
FileAttributes readAttributes(int directory, dev_t directoryDevice, const char* name);

// readAttributes(folder, name) in two steps, for a listing that reads many entries at once: the
// statx alone, which any thread may make and which touches nothing but its result, then the
// attributes made of it (throwing its error as a SystemError).
struct EntryStatus {
    struct statx info {};
    int error = 0;
};
EntryStatus readEntryStatus(const FolderReader& folder, const char* name) noexcept;
FileAttributes attributesOf(const FolderReader& folder, const char* name, const EntryStatus& status);

} // namespace kivo

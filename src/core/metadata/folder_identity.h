#pragma once

#include "core/base/file_path.h"

#include <cstdint>

namespace kivo {

// Which item a folder path names right now: its file-system number (fileSystemNumber), its file
// number and whether it is a folder at all. Read through a descriptor that does not follow a final
// link, so a link put in the folder's place is judged as itself, never as what it points to.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool isDirectory = false;

    // Throws SystemError when nothing can be opened or read at the path.
    static FolderIdentity of(const FilePath& folder);
    // The item open at `fd`; throws SystemError when its status cannot be read.
    static FolderIdentity of(int fd);

    bool operator==(const FolderIdentity&) const = default;
};

} // namespace kivo

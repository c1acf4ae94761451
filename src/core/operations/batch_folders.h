#pragma once

#include "core/base/file_path.h"
#include "core/base/sys_calls.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace kivo {

// The folders one batch of file operations reads and changes, each opened once for the whole batch
// rather than walked to again for every check and every move: a batch of a thousand files between
// two folders opens two. A folder is opened readable, since its descriptor is the one flushed after a
// change, and never through a symbolic link anywhere on its path, so an open folder is a real folder
// on a link-free path.
//
// Holding a folder open for a batch changes nothing that matters: should the user rename or move it
// while the batch runs, the files still go into (or come out of) that same folder, wherever it now
// lies, which is just what they would have done had the batch finished a moment before. The journal
// records the paths as planned, as it would in that order too.
//
// A batch may touch more folders than a process may hold open (an undo of files gathered from a whole
// tree): past `maxOpen`, the folder used longest ago is closed, to be opened again should the batch
// come back to it. The two folders of the move at hand are the last used, so they stay. One object per
// batch; its owner serialises the calls.
class BatchFolders {
public:
    struct Folder {
        sys::Descriptor descriptor;
        dev_t device = 0;             // st_dev: the entries on it are read in one call
        std::uint64_t fileSystem = 0; // fileSystemNumber
        std::optional<std::uint64_t> mount;
        std::optional<bool> writable; // asked once, by the first check that needs it
        std::uint64_t lastUse = 0;

        int fd() const { return descriptor.get(); }
    };

    static constexpr std::size_t maxOpen = 64;

    BatchFolders() = default;
    BatchFolders(const BatchFolders&) = delete;
    BatchFolders& operator=(const BatchFolders&) = delete;

    // The folder, opened by the first call. A failure is not kept, so that a folder the batch creates
    // opens once it exists; it throws SystemError naming the folder asked for ("not found" must not be
    // read as a file having gone). A link on the way fails as a component that is no folder (ENOTDIR).
    Folder& open(const FilePath& folder);
    // The same, or none when it cannot be opened.
    Folder* tryOpen(const FilePath& folder);

private:
    std::unordered_map<FilePath, Folder> folders_;
    std::uint64_t uses_ = 0;
};

} // namespace kivo

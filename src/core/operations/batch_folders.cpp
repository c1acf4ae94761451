#include "core/operations/batch_folders.h"

#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/mount_id.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>

namespace kivo {

namespace {

// Intermediate folders only need to be passed through; the last one is opened readable because it
// is the descriptor we flush. O_DIRECTORY together with O_NOFOLLOW makes a linked component fail
// (ENOTDIR) instead of being followed.
constexpr int searchOnly = O_PATH | O_DIRECTORY | O_NOFOLLOW;
constexpr int flushable = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;

// Opens a folder by walking its components from "/", one openat at a time, so that no link anywhere
// on the path is followed. Every descriptor of the walk but the returned one is closed, on every path.
sys::Descriptor walkTo(const FilePath& folder) {
    const QStringList components = folder.components();
    // When the folder is "/" itself, the root is the last folder and must be flushable as well.
    sys::Descriptor current(sys::openAt(AT_FDCWD, "/", components.isEmpty() ? flushable : searchOnly));
    if (!current.valid()) {
        throw SystemError(EACCES, folder.name());
    }
    for (qsizetype i = 0; i < components.size(); ++i) {
        const int flags = i + 1 == components.size() ? flushable : searchOnly;
        sys::Descriptor next(sys::openAt(current.get(), components[i].toUtf8().constData(), flags));
        if (!next.valid()) {
            const int error = errno;
            throw SystemError(error, folder.name());
        }
        current = std::move(next);
    }
    return current;
}

// The kernel's own walk refusing links answers in one call. Where it cannot (no openat2), or where it
// met a link, the walk of openat calls opens the folder or fails in its own terms.
sys::Descriptor openFolder(const FilePath& folder) {
    sys::Descriptor descriptor(sys::openWithoutLinks(folder.nativeBytes().c_str(), flushable));
    if (descriptor.valid()) {
        return descriptor;
    }
    const int error = errno;
    if (error == ENOSYS || error == ELOOP) {
        return walkTo(folder);
    }
    throw SystemError(error, folder.name());
}

} // namespace

BatchFolders::Folder& BatchFolders::open(const FilePath& folder) {
    if (const auto found = folders_.find(folder); found != folders_.end()) {
        found->second.lastUse = ++uses_;
        return found->second;
    }
    Folder opened;
    opened.descriptor = openFolder(folder);
    struct statx info {};
    if (::statx(opened.fd(), "", AT_EMPTY_PATH, STATX_TYPE | STATX_MNT_ID, &info) != 0) {
        const int error = errno;
        throw SystemError(error, folder.name());
    }
    opened.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    opened.fileSystem = fileSystemNumber(opened.fd(), opened.device);
    opened.mount =
        (info.stx_mask & STATX_MNT_ID) != 0 ? std::optional<std::uint64_t>(info.stx_mnt_id) : mountID(opened.fd());
    opened.lastUse = ++uses_;
    if (folders_.size() >= maxOpen) {
        folders_.erase(std::ranges::min_element(folders_, {}, [](const auto& held) { return held.second.lastUse; }));
    }
    return folders_.emplace(folder, std::move(opened)).first->second;
}

BatchFolders::Folder* BatchFolders::tryOpen(const FilePath& folder) {
    try {
        return &open(folder);
    } catch (const SystemError&) {
        return nullptr;
    }
}

} // namespace kivo

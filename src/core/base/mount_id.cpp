#include "core/base/mount_id.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace kivo {

std::optional<std::uint64_t> mountID(int fd) {
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &info) == 0 &&
        (info.stx_mask & STATX_MNT_ID) != 0) {
        return info.stx_mnt_id;
    }
    // With no room for the handle the call fails with EOVERFLOW, having filled in the mount id all the
    // same; a file system that cannot make handles at all tells nothing.
    struct file_handle handle {};
    int mount = 0;
    if (::name_to_handle_at(fd, "", &handle, &mount, AT_EMPTY_PATH) == 0 || errno == EOVERFLOW) {
        return static_cast<std::uint64_t>(mount);
    }
    return std::nullopt;
}

} // namespace kivo

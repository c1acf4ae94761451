/*
 * Looks an entry up without following a final link; any failure, even denied access, reads as
 * absent.
 */
#include "core/base/item_exists.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kivo {

bool itemExists(const FilePath& path) {
    struct stat info {};
    return ::lstat(path.nativeBytes().c_str(), &info) == 0;
}

bool itemExists(int folder, const char* name) {
    struct stat info {};
    return ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace kivo

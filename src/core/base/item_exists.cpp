#include "core/base/item_exists.h"

#include <sys/stat.h>

namespace kivo {

bool itemExists(const FilePath& path) {
    struct stat info {};
    return ::lstat(path.nativeBytes().c_str(), &info) == 0;
}

} // namespace kivo

#include "core/metadata/folder_identity.h"

#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/sys_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kivo {

FolderIdentity FolderIdentity::of(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throwSystemError();
    }
    return FolderIdentity{fileSystemNumber(fd, info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                          S_ISDIR(info.st_mode)};
}

FolderIdentity FolderIdentity::of(const FilePath& folder) {
    // A plain open, not the fault-injection seam: it only reads, and counting it would shift the calls
    // that tests of the writers make fail.
    const sys::Descriptor fd(::open(folder.nativeBytes().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        throwSystemError();
    }
    return of(fd.get());
}

} // namespace kivo

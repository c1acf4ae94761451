#include "core/metadata/open_without_links.h"

#include "core/base/file_system_number.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kivo::Metadata {

namespace {

sys::Descriptor openRefusingLinks(const FilePath& file, std::uint64_t flags) {
    open_how how{};
    how.flags = flags | O_CLOEXEC | O_NOFOLLOW;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return sys::Descriptor(int(::syscall(SYS_openat2, AT_FDCWD, file.nativeBytes().c_str(), &how, sizeof how)));
}

} // namespace

sys::Descriptor openWithoutLinks(const FilePath& file) {
    return openRefusingLinks(file, O_RDONLY | O_NOCTTY | O_NONBLOCK);
}

sys::Descriptor openFolderWithoutLinks(const FilePath& folder) {
    return openRefusingLinks(folder, O_RDONLY | O_DIRECTORY);
}

std::optional<FileIdentity> identityWithoutLinks(const FilePath& file) {
    // O_PATH opens nothing for reading: a file without read permission or a FIFO is only looked at.
    const sys::Descriptor item = openRefusingLinks(file, O_PATH);
    if (!item.valid()) {
        return std::nullopt;
    }
    return identityOf(item.get());
}

std::optional<FileIdentity> identityOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{fileSystemNumber(fd, info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::uint64_t>(info.st_size), Instant::fromTimespec(info.st_mtim)};
}

} // namespace kivo::Metadata

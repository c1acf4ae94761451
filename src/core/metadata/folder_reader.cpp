#include "core/metadata/folder_reader.h"

#include "core/base/errors.h"
#include "core/base/utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kivo {

QString FolderEntry::name() const {
    auto decoded = decodeStrictUtf8(bytes);
    if (!decoded) {
        throw SystemError(EILSEQ);
    }
    return *decoded;
}

QString FolderEntry::displayName() const {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

FolderReader::FolderReader(int parent, const char* path) {
    const int fd = ::openat(parent, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        throwSystemError();
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(dir_ = ::fdopendir(fd))) {
        const int error = errno;
        ::close(fd);
        throw SystemError(error);
    }
    device_ = info.st_dev;
}

FolderReader::~FolderReader() {
    ::closedir(dir_);
}

int FolderReader::fd() const {
    return ::dirfd(dir_);
}

bool FolderReader::next(FolderEntry& entry) {
    for (;;) {
        errno = 0;
        const struct dirent* item = ::readdir(dir_);
        if (!item) {
            if (errno != 0) {
                throwSystemError();
            }
            return false;
        }
        const std::string_view name(item->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        entry.bytes = name;
        entry.type = item->d_type;
        return true;
    }
}

} // namespace kivo

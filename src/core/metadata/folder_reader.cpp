#include "core/metadata/folder_reader.h"

#include "core/base/errors.h"
#include "core/base/file_system_number.h"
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

FolderReader::FolderReader(int parent, const char* path)
    : FolderReader(sys::Descriptor(::openat(parent, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))) {}

FolderReader::FolderReader(sys::Descriptor folder) {
    if (!folder.valid()) {
        throwSystemError();
    }
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0 || !(dir_ = ::fdopendir(folder.get()))) {
        throwSystemError();
    }
    folder.release();
    device_ = info.st_dev;
}

FolderReader::~FolderReader() {
    ::closedir(dir_);
}

int FolderReader::fd() const {
    return ::dirfd(dir_);
}

std::uint64_t FolderReader::fileSystemNumber() const {
    if (!fileSystemNumber_) {
        fileSystemNumber_ = kivo::fileSystemNumber(fd(), device_);
    }
    return *fileSystemNumber_;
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

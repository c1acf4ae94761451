#include "platform/pictures/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kivo::PictureFile {

std::optional<Opened> open(const FilePath& file, LastLink link) {
    // O_NONBLOCK keeps a FIFO from holding the worker until a writer appears; it is refused by its
    // type straight after.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (link == LastLink::refused ? O_NOFOLLOW : 0);
    sys::Descriptor fd(::open(file.nativeBytes().c_str(), flags));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return Opened{std::move(fd), qint64(status.st_size)};
}

std::optional<QByteArray> read(const Opened& opened, qint64 largest) {
    if (opened.size > largest) {
        return std::nullopt;
    }
    // One byte more than the size said shows a file that grew meanwhile.
    QByteArray bytes(qsizetype(opened.size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(opened.fd.get(), bytes.data() + done, size_t(bytes.size() - done), done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += got;
    }
    if (done > opened.size) {
        return std::nullopt;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace kivo::PictureFile

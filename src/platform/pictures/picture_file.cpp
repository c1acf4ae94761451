#include "platform/pictures/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kivo::PictureFile {

std::optional<QByteArray> read(const FilePath& file, qint64 largest) {
    // O_NONBLOCK keeps a FIFO from holding the worker until a writer appears; it is refused by its
    // type straight after.
    const int fd = ::open(file.nativeBytes().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largest) {
        // One byte more than the size said shows a file that grew meanwhile.
        QByteArray read(qsizetype(status.st_size) + 1, Qt::Uninitialized);
        qsizetype done = 0;
        bool ok = true;
        while (done < read.size()) {
            const ssize_t got = ::read(fd, read.data() + done, size_t(read.size() - done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0) break;
            done += got;
        }
        if (ok && done <= status.st_size) {
            read.truncate(done);
            bytes = std::move(read);
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace kivo::PictureFile

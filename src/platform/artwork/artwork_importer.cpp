#include "platform/artwork/artwork_importer.h"

#include "platform/thumbnails/thumbnail_reader.h"

#include <QBuffer>
#include <QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kivo::ArtworkImporter {

namespace {

ImportedArtwork failed(const QString& text) {
    return ImportedArtwork{std::nullopt, text};
}

// The whole regular file, or none. O_NONBLOCK keeps a FIFO from holding the worker until a writer
// appears; it is refused by its type straight after.
std::optional<QByteArray> readFile(const FilePath& file) {
    const int fd = ::open(file.path().toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largestFile) {
        // One byte more than the size said shows a file that grew meanwhile: refused, so the read
        // stays within the bound whatever happens to the file.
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

ImportedArtwork encoded(const QByteArray& bytes, qsizetype pngLimit) {
    const QImage picture =
        ThumbnailReader::decode(bytes, QSize(longestSide, longestSide), ThumbnailReader::DecodeScope::picturesOnly);
    if (picture.isNull()) {
        return failed(noImage);
    }
    if (!QImageWriter::supportedImageFormats().contains("png")) {
        return failed(noEncoder);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture) || png.size() > pngLimit) {
        return failed(tooLarge);
    }
    return ImportedArtwork{std::move(png), {}};
}

} // namespace

ImportedArtwork fromFile(const FilePath& file, qsizetype pngLimit) {
    const auto bytes = readFile(file);
    if (!bytes) {
        return failed(cannotOpen);
    }
    return encoded(*bytes, pngLimit);
}

ImportedArtwork fromBytes(const QByteArray& bytes, qsizetype pngLimit) {
    if (!ThumbnailReader::recognises(bytes, ThumbnailReader::DecodeScope::picturesOnly)) {
        return failed(unreadableData);
    }
    return encoded(bytes, pngLimit);
}

} // namespace kivo::ArtworkImporter

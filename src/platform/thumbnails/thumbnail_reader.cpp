#include "platform/thumbnails/thumbnail_reader.h"

#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "core/metadata/open_without_links.h"
#include "core/operations/path_safety.h"

#include <unistd.h>

#include <cerrno>

namespace kivo::ThumbnailReader {

namespace {

bool stillAtPath(const FilePath& file, const FileIdentity& expected) {
    try {
        PathSafety::noSymbolicComponents(file);
        return Metadata::identity(file) == expected;
    } catch (const std::exception&) {
        return false;
    }
}

// Exactly `size` bytes and then the end of the file; anything else means the file changed under us.
std::optional<QByteArray> readAll(int fd, std::uint64_t size) {
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        done += got;
    }
    char extra = 0;
    ssize_t more = 0;
    do {
        more = ::read(fd, &extra, 1);
    } while (more < 0 && errno == EINTR);
    if (more != 0) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> readExpected(const FilePath& file, const FileIdentity& expected) {
    if (expected.size > thumbnailSizeLimit || !stillAtPath(file, expected)) {
        return std::nullopt;
    }
    const sys::Descriptor fd = Metadata::openWithoutLinks(file);
    // The descriptor's own identity proves the bytes come from the version that was checked, whatever
    // happened at the path between the check and the open.
    if (!fd.valid() || Metadata::identityOf(fd.get()) != expected) {
        return std::nullopt;
    }
    auto bytes = readAll(fd.get(), expected.size);
    // Written to while being read (a new modification time), or replaced at its path since.
    if (!bytes || Metadata::identityOf(fd.get()) != expected || !stillAtPath(file, expected)) {
        return std::nullopt;
    }
    return bytes;
}

QImage designPicture(const FilePath& file, const FileIdentity& expected, QSize box) {
    if (!stillAtPath(file, expected)) {
        return {};
    }
    const sys::Descriptor fd = Metadata::openWithoutLinks(file);
    if (!fd.valid() || Metadata::identityOf(fd.get()) != expected) {
        return {};
    }
    QImage picture = decodeDesign(fd.get(), qint64(expected.size), box);
    if (Metadata::identityOf(fd.get()) != expected || !stillAtPath(file, expected)) {
        return {};
    }
    return picture;
}

QImage thumbnail(const ThumbnailRequest& request) {
    const auto bytes = readExpected(request.file, request.expected);
    if (!bytes) {
        return {};
    }
    const int side = 2 * request.pixelSize;
    return decode(*bytes, QSize(side, side));
}

} // namespace kivo::ThumbnailReader

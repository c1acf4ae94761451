#include "platform/thumbnails/thumbnail_reader.h"

#include "core/base/path_safety.h"
#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "core/metadata/open_without_links.h"

#include <functional>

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

// What `read` makes of the file at `file`, open at a descriptor that is still the version `expected`
// before the reading and after it; null otherwise.
QImage checkedRead(const FilePath& file, const FileIdentity& expected, const std::function<QImage(int fd)>& read) {
    if (!stillAtPath(file, expected)) {
        return {};
    }
    const sys::Descriptor fd = Metadata::openWithoutLinks(file);
    // The descriptor's own identity proves the bytes come from the version that was checked, whatever
    // happened at the path between the check and the open.
    if (!fd.valid() || Metadata::identityOf(fd.get()) != expected) {
        return {};
    }
    QImage picture = read(fd.get());
    // Written to while being read (a new modification time), or replaced at its path since.
    if (Metadata::identityOf(fd.get()) != expected || !stillAtPath(file, expected)) {
        return {};
    }
    return picture;
}

} // namespace

QImage designPicture(const FilePath& file, const FileIdentity& expected, QSize box) {
    return checkedRead(file, expected, [&](int fd) { return decodeDesign(fd, qint64(expected.size), box); });
}

QImage picture(const FilePath& file, const FileIdentity& expected, QSize box, DecodeScope scope) {
    if (expected.size > thumbnailSizeLimit) {
        return {};
    }
    return checkedRead(file, expected,
                       [&](int fd) { return decode(DescriptorSource(fd, qint64(expected.size)), box, scope); });
}

QImage thumbnail(const ThumbnailRequest& request) {
    const int side = 2 * request.pixelSize;
    return picture(request.file, request.expected, QSize(side, side));
}

} // namespace kivo::ThumbnailReader

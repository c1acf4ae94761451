#include "core/operations/file_operator.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/metadata.h"

#include <fcntl.h>
#include <stdio.h> // RENAME_NOREPLACE

#include <cerrno>
#include <cmath>

namespace kivo {

namespace {

// Intermediate folders only need to be passed through; the last one is opened readable because it
// is the descriptor we flush. O_DIRECTORY together with O_NOFOLLOW makes a linked component fail
// (ENOTDIR) instead of being followed.
constexpr int searchOnly = O_PATH | O_DIRECTORY | O_NOFOLLOW;
constexpr int flushable = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;

// Opens a folder by walking its components from "/", one openat at a time, so that no link anywhere
// on the path is followed. Every descriptor of the walk but the returned one is closed, on every path.
// A failure names the folder asked for: "not found" must not be read as the file having gone.
sys::Descriptor openDirectory(const FilePath& folder) {
    const QStringList components = folder.components();
    // When the folder is "/" itself, the root is the last folder and must be flushable as well.
    sys::Descriptor current(sys::openAt(AT_FDCWD, "/", components.isEmpty() ? flushable : searchOnly));
    if (!current.valid()) {
        throw SystemError(EACCES, folder.name());
    }
    for (qsizetype i = 0; i < components.size(); ++i) {
        const int flags = i + 1 == components.size() ? flushable : searchOnly;
        sys::Descriptor next(sys::openAt(current.get(), components[i].toUtf8().constData(), flags));
        if (!next.valid()) {
            const int error = errno;
            throw SystemError(error, folder.name());
        }
        current = std::move(next);
    }
    return current;
}

// Whether the entry `name` of `folder` is still the regular file the caller expects, read from the
// entry itself rather than through its path. A modification time within 10 µs counts as equal: the
// expected time may have passed through a double of seconds.
bool stillExpected(int folder, const QByteArray& name, const FileIdentity& expected) {
    FileAttributes current;
    try {
        current = readAttributes(folder, name.constData());
    } catch (const SystemError&) {
        return false; // gone, or unreadable: not the file the caller means
    }
    return current.kind == ItemKind::regularFile && current.complete && current.device == expected.device &&
           current.inode == expected.inode && current.size == expected.size &&
           std::fabs(current.modified - expected.modified) < 0.00001;
}

} // namespace

void FileOperator::moveWithoutReplacement(const FilePath& source, const FilePath& destination,
                                          const std::optional<FileIdentity>& expected) const {
    const FileIdentity identity = expected ? *expected : Metadata::identity(source);
    const sys::Descriptor sourceFolder = openDirectory(source.parent());
    const sys::Descriptor destinationFolder = openDirectory(destination.parent());
    const QByteArray sourceName = source.name().toUtf8();
    const QByteArray destinationName = destination.name().toUtf8();

    if (!stillExpected(sourceFolder.get(), sourceName, identity)) {
        throw KivoError(QStringLiteral("Source identity changed immediately before move. File left untouched."));
    }
    // Never plain rename(), which replaces: a file system that cannot refuse an existing name
    // answers EINVAL here, and the move fails closed with that error.
    if (sys::renameAt(sourceFolder.get(), sourceName.constData(), destinationFolder.get(), destinationName.constData(),
                      RENAME_NOREPLACE) != 0) {
        // A taken name is the destination's; anything else is about the file being moved.
        const int error = errno;
        throw SystemError(error, error == EEXIST ? destination.name() : source.name());
    }
    if (sys::fsync(sourceFolder.get()) != 0 || sys::fsync(destinationFolder.get()) != 0) {
        throw KivoError(
            QStringLiteral("Move occurred but directory synchronization failed. Inspect recovery before continuing."));
    }
    // The destination folder's descriptor closes first, then the source folder's.
}

void FileOperator::createDirectoryWithoutReplacement(const FilePath& folder) const {
    const sys::Descriptor parent = openDirectory(folder.parent());
    if (sys::mkdirAt(parent.get(), folder.name().toUtf8().constData(), 0755) != 0) {
        const int error = errno;
        throw SystemError(error, folder.name());
    }
    if (sys::fsync(parent.get()) != 0) {
        throw KivoError(QStringLiteral("Directory created but synchronization failed."));
    }
}

FileOperator::Removal FileOperator::removeDirectoryIfEmpty(const FilePath& folder) const {
    const sys::Descriptor parent = openDirectory(folder.parent());
    if (sys::unlinkAt(parent.get(), folder.name().toUtf8().constData(), AT_REMOVEDIR) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            return Removal::absent;
        }
        // Not empty, or not a folder (a link or a file took its name): left as it is.
        if (error == ENOTEMPTY || error == EEXIST || error == ENOTDIR) {
            return Removal::kept;
        }
        throw SystemError(error, folder.name());
    }
    if (sys::fsync(parent.get()) != 0) {
        throw KivoError(QStringLiteral("Directory removed but synchronization failed."));
    }
    return Removal::removed;
}

} // namespace kivo

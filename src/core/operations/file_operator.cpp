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

// Whether the entry `name` of `folder` is still the regular file the caller expects, read from the
// entry itself rather than through its path. A modification time within 10 µs counts as equal: the
// expected time may have passed through a double of seconds.
bool stillExpected(const BatchFolders::Folder& folder, const QByteArray& name, const FileIdentity& expected) {
    FileAttributes current;
    try {
        current = readAttributes(folder.fd(), folder.device, name.constData());
    } catch (const SystemError&) {
        return false; // gone, or unreadable: not the file the caller means
    }
    return current.kind == ItemKind::regularFile && current.complete && current.device == expected.device &&
           current.inode == expected.inode && current.size == expected.size &&
           std::fabs(current.modified - expected.modified) < 0.00001;
}

} // namespace

FileOperator::SourceChanged::SourceChanged()
    : KivoError(QStringLiteral("Source identity changed immediately before move. File left untouched.")) {}

void FileOperator::moveWithoutReplacement(const FilePath& source, const FilePath& destination,
                                          const std::optional<FileIdentity>& expected) const {
    BatchFolders folders;
    moveWithoutReplacement(folders, source, destination, expected);
}

void FileOperator::moveWithoutReplacement(BatchFolders& folders, const FilePath& source, const FilePath& destination,
                                          const std::optional<FileIdentity>& expected) const {
    const FileIdentity identity = expected ? *expected : Metadata::identity(source);
    const BatchFolders::Folder& sourceFolder = folders.open(source.parent());
    const BatchFolders::Folder& destinationFolder = folders.open(destination.parent());
    const QByteArray sourceName = source.name().toUtf8();
    const QByteArray destinationName = destination.name().toUtf8();

    if (!stillExpected(sourceFolder, sourceName, identity)) {
        throw SourceChanged();
    }
    // Never plain rename(), which replaces: a file system that cannot refuse an existing name
    // answers EINVAL here, and the move fails closed with that error.
    if (sys::renameAt(sourceFolder.fd(), sourceName.constData(), destinationFolder.fd(), destinationName.constData(),
                      RENAME_NOREPLACE) != 0) {
        // A taken name is the destination's; anything else is about the file being moved.
        const int error = errno;
        throw SystemError(error, error == EEXIST ? destination.name() : source.name());
    }
    // The destination's folder alone (see the class): the rename is one transaction of the file system.
    if (sys::fsync(destinationFolder.fd()) != 0) {
        throw KivoError(
            QStringLiteral("Move occurred but directory synchronization failed. Inspect recovery before continuing."));
    }
}

void FileOperator::createDirectoryWithoutReplacement(const FilePath& folder) const {
    BatchFolders folders;
    createDirectoryWithoutReplacement(folders, folder);
}

void FileOperator::createDirectoryWithoutReplacement(BatchFolders& folders, const FilePath& folder) const {
    const int parent = folders.open(folder.parent()).fd();
    if (sys::mkdirAt(parent, folder.name().toUtf8().constData(), 0755) != 0) {
        const int error = errno;
        throw SystemError(error, folder.name());
    }
    if (sys::fsync(parent) != 0) {
        throw KivoError(QStringLiteral("Directory created but synchronization failed."));
    }
}

FileOperator::Removal FileOperator::removeDirectoryIfEmpty(const FilePath& folder) const {
    BatchFolders folders;
    const int parent = folders.open(folder.parent()).fd();
    if (sys::unlinkAt(parent, folder.name().toUtf8().constData(), AT_REMOVEDIR) != 0) {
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
    if (sys::fsync(parent) != 0) {
        throw KivoError(QStringLiteral("Directory removed but synchronization failed."));
    }
    return Removal::removed;
}

} // namespace kivo

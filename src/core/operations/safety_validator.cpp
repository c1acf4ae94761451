#include "core/operations/safety_validator.h"

#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/item_exists.h"
#include "core/base/mount_id.h"
#include "core/base/path_safety.h"
#include "core/base/sys_calls.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/metadata.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kivo {

namespace {

// What the last two checks need to know about the folder a new item would land in.
struct LandingFolder {
    FilePath path;
    bool isDirectory = false;
    bool writable = false;
    std::uint64_t fileSystem = 0;
    std::optional<std::uint64_t> mount;
};

// The destination's nearest existing folder: a destination inside folders that do not exist yet is
// judged by the ancestor they would be created in.
LandingFolder landingFolder(const FilePath& destination) {
    FilePath folder = destination.parent();
    while (!folder.isRoot() && !itemExists(folder)) {
        folder = folder.parent();
    }
    const std::string native = folder.nativeBytes();
    // A plain open, not the fault-injection seam: it only reads, and counting it would shift the
    // calls that tests of the writers make fail.
    const sys::Descriptor item(::open(native.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!item.valid() || ::fstat(item.get(), &info) != 0) {
        const int error = errno;
        throw SystemError(error, folder.name());
    }
    // AT_EACCESS asks with the effective ids, as the mover will act; a read-only mount says no even to root.
    return LandingFolder{folder, S_ISDIR(info.st_mode), ::faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) == 0,
                         fileSystemNumber(item.get(), info.st_dev), mountID(item.get())};
}

// The same of the destination's own folder, open for the batch: it exists and is a folder. Whether it
// is writable is asked once per batch.
LandingFolder landingFolder(const FilePath& path, BatchFolders::Folder& folder) {
    if (!folder.writable) {
        folder.writable = ::faccessat(AT_FDCWD, path.nativeBytes().c_str(), W_OK, AT_EACCESS) == 0;
    }
    return LandingFolder{path, true, *folder.writable, folder.fileSystem, folder.mount};
}

// The mount the source is reached through, from attributes already read when there are some.
std::optional<std::uint64_t> mountOf(const FilePath& source, const std::optional<FileAttributes>& read) {
    if (read && read->mount) {
        return read->mount;
    }
    const sys::Descriptor item(::open(source.nativeBytes().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    return item.valid() ? mountID(item.get()) : std::nullopt;
}

// Whether the source is reached through another mount than the landing folder; false when either
// mount cannot be told (the mover then decides).
bool onAnotherMount(const FilePath& source, const std::optional<FileAttributes>& read, const LandingFolder& folder) {
    if (!folder.mount) {
        return false;
    }
    const std::optional<std::uint64_t> mount = mountOf(source, read);
    return mount && *mount != *folder.mount;
}

// The last component of a path whose folder is open for the batch, read once for every check that
// needs it: its attributes, or the error of reading them.
struct LastComponent {
    std::optional<FileAttributes> attributes;
    int error = 0;
};

LastComponent readLastComponent(const BatchFolders::Folder& folder, const FilePath& path) {
    try {
        return {readAttributes(folder.fd(), folder.device, path.name().toUtf8().constData())};
    } catch (const SystemError& error) {
        return {std::nullopt, error.code()};
    }
}

// The source's identity now, from its last component when that was read, by its path otherwise.
FileIdentity identityNow(const FilePath& source, const std::optional<LastComponent>& read) {
    if (!read) {
        return Metadata::identity(source);
    }
    if (!read->attributes) {
        throw SystemError(read->error);
    }
    return Metadata::identity(source, *read->attributes);
}

const QString sourceChanged = QStringLiteral("Source changed since the plan was created. File left untouched.");

void checkMoveRoles(const PlannedOperation& operation, const AccessScope& scope) {
    const FilePath sourceFolder = operation.source.parent();
    const bool fromWatched =
        std::ranges::any_of(scope.watched, [&](const FilePath& root) { return root == sourceFolder; });
    const auto insideHome = [&](const FilePath& path) {
        return std::ranges::any_of(scope.homes, [&](const FilePath& home) { return PathSafety::contains(path, home); });
    };
    if (!(fromWatched || insideHome(operation.source)) || !insideHome(operation.destination)) {
        throw KivoError(QStringLiteral("Move does not match approved watched-folder and project-home roles."));
    }
}

void checkRenameRoles(const PlannedOperation& operation) {
    if (operation.source.parent() != operation.destination.parent() ||
        extensionOf(operation.source.name()) != extensionOf(operation.destination.name())) {
        throw KivoError(QStringLiteral("Rename must remain in its folder and preserve the extension."));
    }
}

const QString unreachablePrefix = QStringLiteral("Không mở được thư mục đã cấp quyền ");
const QString unreachableSuffix =
    QStringLiteral(" (đã đổi tên, di chuyển hoặc mất quyền). Cấp quyền lại cho thư mục này để chuyển tệp.");

} // namespace

QString SafetyValidator::folderUnreachable(const FilePath& folder) {
    return unreachablePrefix + folder.path() + unreachableSuffix;
}

bool SafetyValidator::refusesForUnreachableFolder(const QString& issue) {
    return issue.startsWith(unreachablePrefix);
}

std::optional<QString> SafetyValidator::unreachableFolderIn(const QString& issue) {
    // A line that names its files puts them before the refusal.
    const qsizetype start = issue.indexOf(unreachablePrefix);
    if (start < 0 || !issue.endsWith(unreachableSuffix)) {
        return std::nullopt;
    }
    const qsizetype from = start + unreachablePrefix.size();
    return issue.sliced(from, issue.size() - from - unreachableSuffix.size());
}

void SafetyValidator::validate(const PlannedOperation& operation, const AccessScope& scope, Instant now) const {
    BatchFolders folders;
    validate(operation, scope, folders, now);
}

void SafetyValidator::validate(const PlannedOperation& operation, const AccessScope& scope, BatchFolders& folders,
                               Instant now) const {
    const FilePath& source = operation.source;
    const FilePath& destination = operation.destination;
    const bool movesAFile = operation.type != OperationType::createDirectory;

    if (!scope.allows(source) || !scope.allows(destination)) {
        for (const FilePath* path : {&source, &destination}) {
            const std::optional<FilePath> missing =
                scope.allows(*path) ? std::nullopt : scope.unreachableHolding(*path);
            if (missing) {
                throw KivoError(folderUnreachable(*missing));
            }
        }
        throw KivoError(QStringLiteral("Folder access is missing or revoked. Reconnect the approved folders."));
    }
    if (!PathSafety::validName(destination.name())) {
        throw KivoError(QStringLiteral("Invalid or too-long destination filename."));
    }
    if (source == destination) {
        throw KivoError(QStringLiteral("Source and destination are identical."));
    }
    // A folder that opens for the batch lies on a path without links: only the last component is left
    // to read, once for this check and the ones after it. A folder that does not open (not there yet,
    // a link on the way) leaves the whole path to be checked by its name.
    BatchFolders::Folder* sourceFolder = folders.tryOpen(source.parent());
    BatchFolders::Folder* destinationFolder = folders.tryOpen(destination.parent());
    std::optional<LastComponent> sourceItem;
    if (sourceFolder) {
        sourceItem = readLastComponent(*sourceFolder, source);
        if (sourceItem->attributes && sourceItem->attributes->kind == ItemKind::symbolicLink) {
            throw KivoError(PathSafety::linkRefusal(source.path()));
        }
    } else {
        PathSafety::noSymbolicComponents(source);
    }
    bool destinationTaken = false;
    if (destinationFolder) {
        // Most often nothing is there: asked without an error thrown and caught for every file.
        struct stat item {};
        destinationTaken = ::fstatat(destinationFolder->fd(), destination.name().toUtf8().constData(), &item,
                                     AT_SYMLINK_NOFOLLOW) == 0;
        if (destinationTaken && S_ISLNK(item.st_mode)) {
            throw KivoError(PathSafety::linkRefusal(destination.path()));
        }
    } else {
        PathSafety::noSymbolicComponents(destination);
        destinationTaken = itemExists(destination);
    }
    if (destinationTaken) {
        throw KivoError(QStringLiteral("Name conflict: ") + destination.name() +
                        QStringLiteral(" already exists. Nothing was overwritten."));
    }
    if (movesAFile) {
        if (!operation.expected || identityNow(source, sourceItem) != *operation.expected) {
            throw KivoError(sourceChanged);
        }
        // A modification date in the future is refused too: the difference is negative.
        if (now - operation.expected->modified < stabilityInterval) {
            throw KivoError(possiblyActive);
        }
    }
    if (operation.type == OperationType::move) {
        checkMoveRoles(operation, scope);
    } else if (operation.type == OperationType::rename) {
        checkRenameRoles(operation);
    }
    const LandingFolder folder =
        destinationFolder ? landingFolder(destination.parent(), *destinationFolder) : landingFolder(destination);
    if (!folder.isDirectory || !folder.writable) {
        // Named, as the folder is the cause: every move into it is refused alike until it is fixed.
        throw KivoError(QStringLiteral("Destination folder is inaccessible or not writable: ") + folder.path.path());
    }
    // The same file system reached through another mount (a bind mount) refuses a rename as well.
    const std::optional<FileAttributes> sourceRead = sourceItem ? sourceItem->attributes : std::nullopt;
    if (operation.expected &&
        (folder.fileSystem != operation.expected->device || onAnotherMount(source, sourceRead, folder))) {
        throw KivoError(QStringLiteral("Cross-volume moves are disabled in V1. File left untouched."));
    }
}

void SafetyValidator::checkSourceUnchanged(const PlannedOperation& operation, BatchFolders& folders) const {
    if (operation.type == OperationType::createDirectory) {
        return;
    }
    if (!operation.expected) {
        throw KivoError(sourceChanged);
    }
    const BatchFolders::Folder* folder = folders.tryOpen(operation.source.parent());
    const std::optional<LastComponent> item =
        folder ? std::optional(readLastComponent(*folder, operation.source)) : std::nullopt;
    if (identityNow(operation.source, item) != *operation.expected) {
        throw KivoError(sourceChanged);
    }
}

} // namespace kivo

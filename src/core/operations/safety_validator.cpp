#include "core/operations/safety_validator.h"

#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/item_exists.h"
#include "core/base/mount_id.h"
#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "core/operations/path_safety.h"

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

// Whether the source is reached through another mount than the landing folder; false when either
// mount cannot be told (the mover then decides).
bool onAnotherMount(const FilePath& source, const LandingFolder& folder) {
    if (!folder.mount) {
        return false;
    }
    const sys::Descriptor item(::open(source.nativeBytes().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const std::optional<std::uint64_t> mount = item.valid() ? mountID(item.get()) : std::nullopt;
    return mount && *mount != *folder.mount;
}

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
    PathSafety::noSymbolicComponents(source);
    PathSafety::noSymbolicComponents(destination);
    if (itemExists(destination)) {
        throw KivoError(QStringLiteral("Name conflict: ") + destination.name() +
                        QStringLiteral(" already exists. Nothing was overwritten."));
    }
    if (movesAFile) {
        if (!operation.expected || Metadata::identity(source) != *operation.expected) {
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
    const LandingFolder folder = landingFolder(destination);
    if (!folder.isDirectory || !folder.writable) {
        // Named, as the folder is the cause: every move into it is refused alike until it is fixed.
        throw KivoError(QStringLiteral("Destination folder is inaccessible or not writable: ") + folder.path.path());
    }
    // The same file system reached through another mount (a bind mount) refuses a rename as well.
    if (operation.expected && (folder.fileSystem != operation.expected->device || onAnotherMount(source, folder))) {
        throw KivoError(QStringLiteral("Cross-volume moves are disabled in V1. File left untouched."));
    }
}

} // namespace kivo

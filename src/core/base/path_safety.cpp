#include "core/base/path_safety.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace kivo::PathSafety {

namespace {

// The common case in one system call: resolving the whole path while refusing any link on the way
// (openat2 with RESOLVE_NO_SYMLINKS) proves that no component is a link, or that the path ends before
// one could be met. False when a link may be there, or when this kernel cannot say.
bool provedLinkFree(const FilePath& path) {
    open_how how{};
    how.flags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const sys::Descriptor item(
        static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.nativeBytes().c_str(), &how, sizeof how)));
    if (!item.valid()) {
        // A missing component, or one that is no folder, ends the path before any link.
        return errno == ENOENT || errno == ENOTDIR;
    }
    // The last component is opened itself, not followed: it may be the link.
    struct stat info {};
    return ::fstat(item.get(), &info) == 0 && !S_ISLNK(info.st_mode);
}

} // namespace

QString linkRefusal(const QString& link) {
    return QStringLiteral("Symbolic links are outside Kivo's safe operation scope: ") + link;
}

void noSymbolicComponents(const FilePath& path) {
    if (path.isRoot() || provedLinkFree(path)) {
        return;
    }
    const QStringList parts = path.components();
    // Each step reads the next component relative to a descriptor of the folder before it, opened
    // O_PATH|O_NOFOLLOW, so no step follows a link: reading every prefix by its path would let a link
    // swapped in above the component under test steer the read somewhere else.
    sys::Descriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        return;
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray name = parts[i].toUtf8();
        struct stat info {};
        // An item that cannot be read (not there yet, say) is harmless here; nothing can exist below
        // it either, and the identity reads and the mover report what really matters.
        if (::fstatat(folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return;
        }
        if (S_ISLNK(info.st_mode)) {
            // The path up to the link, put together only now: the review checks every path of a batch.
            throw KivoError(linkRefusal(QStringLiteral("/") + parts.first(i + 1).join(u'/')));
        }
        if (i + 1 == parts.size() || !S_ISDIR(info.st_mode)) {
            return;
        }
        sys::Descriptor next(::openat(folder.get(), name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            return;
        }
        folder = std::move(next);
    }
}

} // namespace kivo::PathSafety

#include "core/operations/path_safety.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kivo::PathSafety {

void noSymbolicComponents(const FilePath& path) {
    const QStringList parts = path.components();
    if (parts.isEmpty()) {
        return;
    }
    // Each step reads the next component relative to a descriptor of the folder before it, opened
    // O_PATH|O_NOFOLLOW, so no step follows a link: reading every prefix by its path would let a link
    // swapped in above the component under test steer the read somewhere else.
    sys::Descriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        return;
    }
    FilePath walked;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray name = parts[i].toUtf8();
        walked = walked.appending(parts[i]);
        struct stat info {};
        // An item that cannot be read (not there yet, say) is harmless here; nothing can exist below
        // it either, and the identity reads and the mover report what really matters.
        if (::fstatat(folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return;
        }
        if (S_ISLNK(info.st_mode)) {
            throw KivoError(QStringLiteral("Symbolic links are outside Kivo's safe operation scope: ") + walked.path());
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

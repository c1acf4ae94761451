// LOCAL STAND-IN, NOT COMMITTED: replaced by the operations branch's noSymbolicComponents.
#include "core/base/errors.h"
#include "core/base/file_path.h"
#include <sys/stat.h>
namespace kivo::PathSafety {
// Checks each prefix of the path from the first component down, so a link in a parent folder is
// caught too. lstat examines the link itself, where stat would follow it.
void noSymbolicComponents(const FilePath& path) {
    FilePath built;
    for (const QString& part : path.components()) {
        built = built.appending(part);
        struct stat info {};
        if (::lstat(built.nativeBytes().c_str(), &info) != 0) continue;
        if (S_ISLNK(info.st_mode))
            throw KivoError(QStringLiteral("Symbolic links are outside Kivo's safe operation scope: ") + built.path());
    }
}
}

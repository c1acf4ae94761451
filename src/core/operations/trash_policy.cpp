#include "core/operations/trash_policy.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/metadata/metadata.h"

#include <sys/stat.h>

#include <algorithm>

namespace kivo::TrashPolicy {

void validateFile(const FileRecord& file, const AccessScope& scope) {
    if (!scope.allows(file.url)) {
        throw KivoError(QStringLiteral("Cấp quyền lại cho thư mục chứa tệp trước khi xóa."));
    }
    PathSafety::noSymbolicComponents(file.url);
    if (Metadata::identity(file.url) != file.identity) {
        throw KivoError(QStringLiteral("Tệp đã thay đổi. Làm mới trước khi xóa."));
    }
}

void validateProject(const Project& project, const AccessScope& scope) {
    const FilePath& job = project.destinationFolder;
    if (std::ranges::none_of(scope.homes, [&](const FilePath& home) { return PathSafety::contains(job, home); })) {
        throw KivoError(
            QStringLiteral("Job này nằm ngoài thư mục dự án đang được cấp quyền. Vào Cài đặt → Thư mục → Chọn thư mục "
                           "chứa job, rồi chọn thư mục cha của job này. Không cần cấp quyền toàn bộ ổ đĩa."));
    }
    // Only a folder directly inside a home may go, and never a granted folder itself, even one that
    // happens to sit directly inside another home.
    const QString notDirectlyInHome =
        QStringLiteral("Chỉ xóa thư mục job trực tiếp trong thư mục dự án đã cấp quyền; không xóa thư mục gốc.");
    if (std::ranges::find(scope.homes, job.parent()) == scope.homes.end()) {
        throw KivoError(notDirectlyInHome);
    }
    if (std::ranges::find(scope.homes, job) != scope.homes.end() ||
        std::ranges::find(scope.watched, job) != scope.watched.end()) {
        throw KivoError(notDirectlyInHome);
    }
    PathSafety::noSymbolicComponents(job);
    // Linux has no folder packages, so an ordinary folder is any directory that is not a link.
    struct stat info {};
    if (::lstat(job.nativeBytes().c_str(), &info) != 0) {
        throwSystemError();
    }
    if (!S_ISDIR(info.st_mode)) {
        throw KivoError(QStringLiteral("Job không còn là thư mục thông thường. Hãy quét lại."));
    }
}

} // namespace kivo::TrashPolicy

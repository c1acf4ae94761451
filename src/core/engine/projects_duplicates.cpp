#include "core/engine/projects.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/engine/engine_worker.h"
#include "core/metadata/project_inventory.h"
#include "core/operations/trash_policy.h"

#include <algorithm>

namespace kivo {

DuplicateSearch Projects::gatherDuplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                           const ProjectInventory::FolderJobs& listing) {
    auto session = std::make_unique<AccessSession>(engine_.state().grants);
    const auto project = std::ranges::find(engine_.state().projects, projectID, &Project::id);
    if (project == engine_.state().projects.end()) {
        throw KivoError(QStringLiteral("Chọn job trước khi tìm tệp trùng."));
    }
    const FilePath target = folder.value_or(project->destinationFolder);
    if (!PathSafety::contains(target, project->destinationFolder) ||
        std::ranges::none_of(session->scope.homes,
                             [&](const FilePath& home) { return PathSafety::contains(target, home); })) {
        throw KivoError(QStringLiteral("Cấp quyền cho thư mục job trước khi so sánh."));
    }
    // Read afresh: the page's own listing may be older than the files, and it stays what it shows.
    std::vector<FileRecord> records;
    try {
        records = namingFailures(target.name(), [&] { return ProjectInventory::read(target, listing); });
    } catch (const ProjectInventory::TooManyEntries&) {
        // The inventory's own text speaks of a handoff, which this is not.
        throw KivoError(QStringLiteral("Thư mục có hơn 10.000 mục, quá giới hạn tìm tệp trùng. Chưa so sánh tệp nào."));
    }
    return DuplicateSearch(std::move(session), std::move(records));
}

std::vector<FileGroup> Projects::duplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                            const DuplicateFinder::Cancellation& cancellation) {
    return gatherDuplicates(projectID, folder).run(cancellation);
}

Snapshot Projects::trashDuplicate(const FileRecord& remove, const FileRecord& keep) {
    AccessSession session(engine_.state().grants);
    if (remove.id() == keep.id()) {
        throw KivoError(QStringLiteral("Không xóa bản đang chọn giữ."));
    }
    namingFailures(remove.filename(), [&] { TrashPolicy::validateFile(remove, session.scope); });
    namingFailures(keep.filename(), [&] { TrashPolicy::validateFile(keep, session.scope); });
    if (!DuplicateFinder::identical(remove, keep)) {
        throw KivoError(QStringLiteral("Hai tệp không còn giống hệt; chưa xóa tệp nào."));
    }
    return trashFile(remove);
}

} // namespace kivo

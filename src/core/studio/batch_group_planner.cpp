#include "core/studio/batch_group_planner.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/operations/plan_building.h"
#include "core/operations/plan_destinations.h"
#include "core/studio/file_insights.h"

#include <algorithm>

namespace kivo::BatchGroupPlanner {

namespace {
constexpr size_t mostFiles = 10000;
}

OperationPlan plan(const std::vector<FileRecord>& records, const QString& name, const FilePath& parentFolder) {
    std::vector<FileRecord> files = FileInsights::unique(records);
    std::ranges::stable_sort(files, {}, &FileRecord::url);
    const QString folderName = name.trimmed();
    if (!PathSafety::validName(folderName)) {
        throw KivoError(QStringLiteral("Tên thư mục nhóm không hợp lệ."));
    }
    if (files.empty() || files.size() > mostFiles) {
        // The same text for too many files: the selection has to change either way.
        throw KivoError(QStringLiteral("Chọn ít nhất 1 tệp để nhóm."));
    }
    const FilePath folder = parentFolder.appending(folderName);
    const Uuid batch = newUuid();
    std::vector<PlannedOperation> moves;
    moves.reserve(files.size());
    for (const FileRecord& file : files) {
        moves.push_back(
            PlanBuilding::fileOperation(batch, file, folder.appending(file.filename()), OperationType::move));
    }
    // Files of one name from two folders meet in the group folder: the later ones are numbered.
    return OperationPlan::make(batch, PlanDestinations::distinct(std::move(moves)));
}

} // namespace kivo::BatchGroupPlanner

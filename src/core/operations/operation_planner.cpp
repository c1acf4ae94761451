#include "core/operations/operation_planner.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/classification/name_case_formatter.h"
#include "core/classification/subjob_grouping.h"
#include "core/operations/plan_building.h"
#include "core/operations/plan_destinations.h"

#include <sys/stat.h>

#include <algorithm>

namespace kivo {

namespace {

struct Placement {
    FilePath folder;
    QString name;
};

FilePath categoryFolder(const Project& project, Category category) {
    return project.destinationFolder.appending(json::rawValue(category));
}

OperationPlan singleOperationPlan(const FileRecord& file, const FilePath& destination, OperationType type) {
    const Uuid batch = newUuid();
    return OperationPlan::make(batch, {PlanBuilding::fileOperation(batch, file, destination, type)});
}

// The grouped clean-up's place for a file: the detected sub-job folder inside the category folder,
// under the standardised name. Generated text is joined to a folder only when it is one valid file
// name, since a "/" inside it would add folder levels: without a usable label the file stays in the
// category folder, and with an unusable standardised name it keeps its own name.
Placement subjobPlacement(const FileRecord& file, const Project& project, Category category, Placement plain) {
    const std::optional<QString> label = SubjobGrouping::detectSubjob(file.filename(), project);
    if (!label || !PathSafety::validName(*label)) {
        return plain;
    }
    const QString name = NameCaseFormatter::standardizeFilename(file.filename(), project.name, project.aliases,
                                                                json::rawValue(category), *label);
    return Placement{plain.folder.appending(*label), PathSafety::validName(name) ? name : plain.name};
}

// Free when the plan under review does not use the name already and nothing, not even a dangling
// link, sits at the path.
bool isFree(const FilePath& candidate, const QSet<QString>& reserved) {
    if (reserved.contains(PathSafety::key(candidate))) {
        return false;
    }
    struct stat info {};
    return ::lstat(candidate.nativeBytes().c_str(), &info) != 0;
}

} // namespace

OperationPlan OperationPlanner::place(const FileRecord& file, const Project& project, Category category,
                                      const std::optional<QString>& subfolder) const {
    if (project.status == ProjectStatus::archived) {
        throw KivoError(QStringLiteral("Mở lại dự án trước khi chọn."));
    }
    FilePath folder = categoryFolder(project, category);
    if (subfolder) {
        const QString trimmed = subfolder->trimmed();
        if (PathSafety::validName(trimmed)) {
            folder = folder.appending(trimmed);
        }
    }
    return singleOperationPlan(file, folder.appending(file.filename()), OperationType::move);
}

OperationPlan OperationPlanner::clean(const std::vector<Classification>& classifications,
                                      const std::vector<Project>& projects, bool groupBySubjob) const {
    const Uuid batch = newUuid();
    std::vector<PlannedOperation> moves;
    for (const Classification& classification : classifications) {
        const std::optional<Candidate> prediction = classification.prediction();
        if (classification.state != ConfidenceState::ready || !prediction) {
            continue;
        }
        const auto project = std::ranges::find(projects, prediction->projectID, &Project::id);
        if (project == projects.end() || project->status == ProjectStatus::archived) {
            continue;
        }
        Placement placement{categoryFolder(*project, classification.category), classification.file.filename()};
        if (groupBySubjob) {
            placement = subjobPlacement(classification.file, *project, classification.category, placement);
        }
        moves.push_back(PlanBuilding::fileOperation(batch, classification.file,
                                                    placement.folder.appending(placement.name), OperationType::move));
    }
    // Two files the rules name alike (an original and its copy, two photos of one second) would
    // block the whole clean-up at its review.
    return OperationPlan::make(batch, PlanDestinations::distinct(std::move(moves)));
}

OperationPlan OperationPlanner::reviewedRename(const FileRecord& file, const QString& name) const {
    if (!PathSafety::validName(name) || extensionOf(name) != extensionOf(file.filename())) {
        throw KivoError(QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp."));
    }
    return rename(file, name);
}

OperationPlan OperationPlanner::rename(const FileRecord& file, const QString& approvedName) const {
    // The validator would refuse such a destination anyway, with this same message; refusing here
    // keeps a name like "../x" from ever being joined into a path that leaves the folder.
    if (!PathSafety::validName(approvedName)) {
        throw KivoError(QStringLiteral("Invalid or too-long destination filename."));
    }
    return singleOperationPlan(file, file.url.parent().appending(approvedName), OperationType::rename);
}

PlannedOperation OperationPlanner::keepBoth(const PlannedOperation& operation, const QSet<QString>& reserved) const {
    const FilePath folder = operation.destination.parent();
    for (int number = 2; number <= 10000; ++number) {
        const FilePath candidate = folder.appending(PlanDestinations::numbered(operation.destination.name(), number));
        if (isFree(candidate, reserved)) {
            PlannedOperation renumbered = operation;
            renumbered.destination = candidate;
            return renumbered;
        }
    }
    throw KivoError(QStringLiteral("No available name. File left untouched."));
}

} // namespace kivo

#pragma once

#include "core/models/file_record.h"
#include "core/models/project.h"
#include "core/operations/plan.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// Turns the user's decisions into plans. It only computes (keepBoth alone looks at the disk, to find a
// free name); every plan still passes the safety checks before anything runs. Each plan's id is also
// the batch id of all its operations.
class OperationPlanner {
public:
    // Moves the file, name unchanged, into the project's category folder, or into a sub-folder of it
    // when `subfolder` (trimmed) is a valid name; an unusable sub-folder name is ignored. Throws for an
    // archived project.
    OperationPlan place(const FileRecord& file, const Project& project, Category category,
                        const std::optional<QString>& subfolder = std::nullopt) const;

    // One move per ready file whose predicted project is listed and not archived, in the given order;
    // with grouping, into the detected sub-job folder under a standardised name. Never fails: what
    // cannot be placed is left out. No two moves share a destination (PlanDestinations::distinct).
    OperationPlan clean(const std::vector<Classification>& classifications, const std::vector<Project>& projects,
                        bool groupBySubjob = false) const;

    // A rename to a name the user typed: throws unless the name is valid and keeps the extension
    // exactly, letter case included.
    OperationPlan reviewedRename(const FileRecord& file, const QString& name) const;

    // A rename in place to an approved name. Throws only for a name that is not a single valid
    // component, which is never joined to the folder.
    OperationPlan rename(const FileRecord& file, const QString& approvedName) const;

    // The operation with its destination renumbered ("Poster 2.psd", "Poster 3.psd" ...) to the first
    // name that nothing occupies on disk and whose key is not in `reserved`. Throws after 10000.
    PlannedOperation keepBoth(const PlannedOperation& operation, const QSet<QString>& reserved) const;
};

} // namespace kivo

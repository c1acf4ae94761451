#pragma once

#include "core/base/file_path.h"
#include "core/models/file_record.h"
#include "core/operations/plan.h"

#include <QString>

#include <vector>

namespace kivo::BatchGroupPlanner {

// Moves the chosen files, each path once and in path order, into the folder `name` (trimmed) inside
// `parentFolder`. Throws for a name that is not a valid folder name, then for fewer than 1 or more
// than 10,000 files. Files of one name from different folders get distinct names there
// (PlanDestinations::distinct). The executor creates the folder when it does not exist yet.
OperationPlan plan(const std::vector<FileRecord>& records, const QString& name, const FilePath& parentFolder);

} // namespace kivo::BatchGroupPlanner

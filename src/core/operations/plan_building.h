#pragma once

#include "core/base/file_path.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/operations/plan.h"

namespace kivo::PlanBuilding {

// One operation on a scanned file within a batch: its own new id, the record's path as source and the
// identity read at the scan as the identity the file must still have when the operation runs.
PlannedOperation fileOperation(const Uuid& batch, const FileRecord& file, const FilePath& destination,
                               OperationType type);

} // namespace kivo::PlanBuilding

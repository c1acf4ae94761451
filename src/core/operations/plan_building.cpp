/*
 * Fills a planned operation from a scanned file's record, leaving `reverses` empty whatever type
 * the caller passes.
 */
#include "core/operations/plan_building.h"

namespace kivo::PlanBuilding {

PlannedOperation fileOperation(const Uuid& batch, const FileRecord& file, const FilePath& destination,
                               OperationType type) {
    return PlannedOperation{newUuid(), batch, file.url, destination, file.identity, type, std::nullopt};
}

} // namespace kivo::PlanBuilding

/*
 * Reads one project's file inventory on request and keeps it with the project's id, after checking
 * that its folder can be reached.
 */
#include "core/engine/engine_worker.h"

#include "core/base/errors.h"
#include "core/metadata/project_inventory.h"
#include "core/operations/path_safety.h"

namespace kivo {

Snapshot EngineWorker::loadInventory(const Uuid& projectID) {
    AccessSession session(state_.grants);
    const auto project = std::ranges::find(state_.projects, projectID, &Project::id);
    // A known id is not enough: the folder must lie in a home this session opened.
    if (project == state_.projects.end() ||
        std::ranges::none_of(session.scope.homes, [&](const FilePath& home) {
            return PathSafety::contains(project->destinationFolder, home);
        })) {
        throw KivoError(QStringLiteral("Reconnect the project home first."));
    }
    // A read that throws leaves the previous inventory and its project id paired.
    inventory_ = ProjectInventory::read(project->destinationFolder);
    inventoryProject_ = projectID;
    return snapshot({QStringLiteral("Loaded ") + QString::number(inventory_.size()) +
                     QStringLiteral(" project files. Sources unchanged.")});
}

} // namespace kivo

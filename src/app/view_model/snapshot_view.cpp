/*
 * Finds a project by scanning the published state and returns a copy, which stays valid when the
 * state changes; no id and an unknown id both give nullopt.
 */
#include "app/view_model/snapshot_view.h"

#include <algorithm>

namespace kivo {

std::optional<Project> SnapshotView::project(const std::optional<Uuid>& id) const {
    if (!id) {
        return std::nullopt;
    }
    const std::vector<Project>& projects = state().projects;
    const auto found =
        std::find_if(projects.begin(), projects.end(), [&](const Project& project) { return project.id == *id; });
    if (found == projects.end()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace kivo

#include "moc_snapshot_view.cpp"

/*
 * Turns the stored projects into the list to show and holds the page's rules for grid width and
 * new names. Filtering and sorting work on pointers into the caller's vector, and projects are
 * copied only once their order is settled.
 */
#include "app/pages/projects/project_listing.h"

#include "core/base/file_manager_order.h"
#include "core/classification/tokens.h"

#include <cmath>

namespace kivo::ProjectListing {

namespace {

QString searchText(const Project& project) {
    return project.name + u' ' + project.aliases.join(u' ');
}

} // namespace

std::vector<Project> shown(const std::vector<Project>& projects, const QString& search, bool showArchived) {
    const QString folded = search.isEmpty() ? QString() : Tokens::normalize(search);
    std::vector<const Project*> kept;
    kept.reserve(projects.size());
    for (const Project& project : projects) {
        if (!showArchived && project.status == ProjectStatus::archived) continue;
        if (!search.isEmpty() && !Tokens::normalize(searchText(project)).contains(folded)) continue;
        kept.push_back(&project);
    }

    // The list is made again at every keystroke: one sort key per name, not a collation per comparison.
    FileManagerOrder::stableSort(kept, [](const Project* project) { return project->name; });

    std::vector<Project> listed;
    listed.reserve(kept.size());
    for (const Project* project : kept) {
        listed.push_back(*project);
    }
    return listed;
}

int gridColumns(double width) {
    // std::clamp would not remove a NaN, and casting one to int is undefined, so such widths leave
    // here.
    if (!std::isfinite(width)) return 1;
    const double columns = std::floor((width + 22) / 182);
    // Width 0 floors to 0 and is raised to 1; width 2000 floors to 11 and is cut to 4.
    return int(std::clamp(columns, 1.0, 4.0));
}

bool canCreate(const QString& name) {
    return !name.trimmed().isEmpty();
}

} // namespace kivo::ProjectListing

/*
 * Filters and sorts the projects to list for a search text and an archive switch, and decides the
 * grid's column count and which names are accepted. The list is built in three passes: collect
 * pointers into the caller's vector, sort positions by collation key, then copy the projects out
 * in that order. Nothing is kept between calls.
 */
#include "app/pages/project_listing.h"

#include "core/base/file_manager_order.h"
#include "core/classification/tokens.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <cmath>
#include <numeric>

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
    const QCollator collator = FileManagerOrder::collator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(kept.size());
    for (const Project* project : kept) {
        keys.push_back(collator.sortKey(project->name));
    }
    std::vector<std::size_t> order(kept.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Positions are sorted instead of projects, so that keys[i] and kept[i] go on belonging
    // together.
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });

    std::vector<Project> listed;
    listed.reserve(order.size());
    for (const std::size_t at : order) {
        listed.push_back(*kept[at]);
    }
    return listed;
}

int gridColumns(double width) {
    if (!std::isfinite(width)) return 1;
    // The added 22 stands for the gap the last column lacks: 342 gives 364 / 182 = 2 columns, 341
    // only 1.
    const double columns = std::floor((width + 22) / 182);
    return int(std::clamp(columns, 1.0, 4.0));
}

bool canCreate(const QString& name) {
    return !name.trimmed().isEmpty();
}

} // namespace kivo::ProjectListing

#pragma once

#include "core/models/project.h"

#include <QString>

#include <vector>

namespace kivo::ProjectListing {

// The projects the projects page lists, from the stored ones in stored order: archived ones only
// while `showArchived` is on; with a search, only those whose name and aliases ("name alias1
// alias2") contain it once both are folded (Tokens::normalize). An empty search keeps all; spaces
// count as characters, so one space keeps every project. Sorted by name as the file manager sorts
// names in the user's locale, stable: identical names keep their stored order.
std::vector<Project> shown(const std::vector<Project>& projects, const QString& search, bool showArchived);

// The grid's columns for the width it has: one per 182 points (a 160-point column and its 22-point
// gap, the last column needing no gap), between 1 and 4.
int gridColumns(double width);

// A new project needs a name that is more than white space and line breaks.
bool canCreate(const QString& name);

} // namespace kivo::ProjectListing

#pragma once

#include "core/studio/file_group.h"

#include <QString>
#include <vector>

// The duplicate finder's groups as the studio keeps showing them while the user trashes copies.
namespace kivo::DuplicateGroups {

// The groups, in order, without the file `fileID`: a group keeps its id and is titled by its new count
// ("2 tệp giống hệt"); a group left with fewer than two files has nothing to choose from and goes.
std::vector<FileGroup> without(const std::vector<FileGroup>& groups, const QString& fileID);

} // namespace kivo::DuplicateGroups

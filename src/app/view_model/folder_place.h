#pragma once

#include "core/base/file_path.h"
#include "core/models/project.h"

#include <QString>

#include <vector>

// Where a folder lies, as the rows that name their folder say it: the innermost project whose folder
// holds it, by the project's name, then the folders below the project's ("Hoa Sen/Reference/
// HopDongHoaSen12"), so that a sub-folder of one project never reads as another's; outside every
// project its last two levels ("Downloads/Hợp đồng"), fewer near the top.
namespace kivo::FolderPlace {

QString text(const FilePath& folder, const std::vector<Project>& projects);

} // namespace kivo::FolderPlace

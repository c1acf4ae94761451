#pragma once

#include "core/appearance/folder_colors.h"
#include "core/appearance/folder_metadata.h"
#include "core/base/file_path.h"
#include "core/models/project.h"

#include <QString>

#include <optional>
#include <vector>

// Reading a folder's colour back from the label or colour tags the user gave it in the file manager.
// Neither function throws: a folder that cannot be read, or that is reached through a symbolic link,
// simply has no colour.
namespace kivo {

// The colour value and its display name (core/appearance/folder_colors.h).
//
// `grants` are accepted for the callers that hold them, but a read needs none here: nothing has to
// be opened with the user's permission to read two attributes, and the engine's scan passes none.
std::optional<FolderTagInfo> detectFolderTagInfo(FolderMetadata& metadata, const FilePath& folder,
                                                 const std::vector<FolderGrant>& grants = {});

// The colour value half of detectFolderTagInfo.
std::optional<QString> detectFolderColor(FolderMetadata& metadata, const FilePath& folder,
                                         const std::vector<FolderGrant>& grants = {});

} // namespace kivo

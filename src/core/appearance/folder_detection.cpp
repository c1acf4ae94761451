#include "core/appearance/folder_detection.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"

namespace kivo {

std::optional<FolderTagInfo> detectFolderTagInfo(FolderMetadata& metadata, const FilePath& folder,
                                                 const std::vector<FolderGrant>& /*grants*/) {
    // The attribute layer refuses a link as the folder itself; this also refuses one further up, so
    // a folder swapped for a link never lends another folder's colour to a project.
    try {
        PathSafety::noSymbolicComponents(folder);
    } catch (const KivoError&) {
        return std::nullopt;
    }
    const auto stored = metadata.readLabelAndTags(folder);
    if (!stored) return std::nullopt;
    return FolderColors::tagInfo(stored->label, stored->tags);
}

std::optional<QString> detectFolderColor(FolderMetadata& metadata, const FilePath& folder,
                                         const std::vector<FolderGrant>& grants) {
    const auto info = detectFolderTagInfo(metadata, folder, grants);
    if (!info) return std::nullopt;
    return info->color;
}

} // namespace kivo

#pragma once

#include "core/appearance/folder_metadata.h"

namespace kivo {

// Labels and colour tags kept in a folder's extended attributes. The label number sits in
// `user.kivo.label` ("1" to "7"); the tags in `user.xdg.tags`, the comma-separated UTF-8 list that
// file managers following the freedesktop convention show. Linux has no label of its own, so a label
// also puts its display name ("Đỏ (Red)") among the tags, where the user sees it and where it survives
// a copy that keeps only the tags.
//
// Each call opens the folder once, without following a link, and works on that descriptor, so a link
// swapped in between two steps is never followed. Failures (no folder, a link, a file system without
// user attributes, no permission) answer none or false and are not reported further.
class LinuxFolderMetadata final : public FolderMetadata {
public:
    std::optional<LabelAndTags> readLabelAndTags(const FilePath& folder) override;
    bool writeLabel(const FilePath& folder, int label) override;
};

} // namespace kivo

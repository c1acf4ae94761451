#pragma once

#include "core/appearance/folder_metadata.h"

#include <functional>

namespace kivo {

// Labels and colour tags kept in a folder's extended attributes. The label number sits in
// `user.kivo.label` ("1" to "7"); the tags in `user.xdg.tags`, the comma-separated UTF-8 list that
// file managers following the freedesktop convention show. Linux has no label of its own, so a label
// also puts its display name ("Đỏ (Red)") among the tags, where the user sees it and where it survives
// a copy that keeps only the tags.
//
// Custom icons are GIO metadata: the folder's `metadata::custom-icon` names a picture kept in our data
// folder under "FolderIcons", which file managers built on GIO show. Only the desktop's metadata
// service (gvfs) can store that attribute; where none runs (a minimal desktop, a session without a
// session bus) setting an icon answers false at once and leaves no picture behind. Nothing is ever
// written into the user's folder itself: a file there would travel with the folder, naming a path on
// this machine. The attribute belongs to the folder's path, so a folder moved or renamed outside Kivo
// loses its icon.
//
// Each label or date call opens the folder once, without following a link, and works on that
// descriptor, so a link swapped in between two steps is never followed; GIO is asked not to follow
// one either. Failures (no folder, a link, a file system without user attributes, no permission, no
// metadata service) answer none or false and are not reported further. The labels are in
// linux_folder_metadata.cpp, the icons and the date in linux_folder_icons.cpp.
class LinuxFolderMetadata final : public FolderMetadata {
public:
    // `dataFolder` gives the program's data folder when an icon picture is stored or removed; should it
    // throw, no icon is set.
    explicit LinuxFolderMetadata(std::function<FilePath()> dataFolder);

    std::optional<LabelAndTags> readLabelAndTags(const FilePath& folder) override;
    bool writeLabel(const FilePath& folder, int label) override;
    bool setCustomIcon(const FilePath& folder, const QByteArray& png) override;
    bool removeCustomIcon(const FilePath& folder) override;
    bool touchModificationDate(const FilePath& folder) override;
    bool customIconsSupported(const FilePath& folder) override;

    // Removes what a picture's save cut short by a crash left under "FolderIcons" (its hidden
    // temporary file, never renamed into place). For the program's start, before any window can set
    // an icon: no save may be under way meanwhile.
    void removeInterruptedPictures();

private:
    std::function<FilePath()> dataFolder_;
};

} // namespace kivo

/*
 * Reads and writes the icon, tag and colour of folders through folderMetadata_, and lets menu
 * actions reach a project's folder by the project's id text. The menu actions look the project up
 * first and do nothing when the id yields none. Without folderMetadata_ the styling calls return
 * false and the queries return no value.
 */
#include "app/view_model/kivo_view_model.h"

#include "core/appearance/folder_detection.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"

namespace kivo {

// The grants are read at each call, not kept: a folder granted or removed meanwhile counts at once.

bool KivoViewModel::applyFolderStyle(const Project& project, bool syncTag) {
    return folderMetadata_ && FolderStyling::applyToFileManager(*folderMetadata_, ThumbnailReader::decodeForDrawing,
                                                                project, syncTag, state_.grants);
}

bool KivoViewModel::resetFolderIcon(const FilePath& folder, bool resetTag) {
    return folderMetadata_ && FolderStyling::resetIcon(*folderMetadata_, folder, resetTag, state_.grants);
}

std::optional<FolderTagInfo> KivoViewModel::folderTagInfo(const FilePath& folder) const {
    if (!folderMetadata_) return std::nullopt;
    return detectFolderTagInfo(*folderMetadata_, folder, state_.grants);
}

std::optional<QString> KivoViewModel::folderColor(const FilePath& folder) const {
    if (!folderMetadata_) return std::nullopt;
    return detectFolderColor(*folderMetadata_, folder, state_.grants);
}

// The menu's actions take the project as stored at the call, never a copy a view kept.

void KivoViewModel::restyleProjectFolder(const QString& projectId) {
    if (const auto stored = project(parseUuid(projectId))) {
        applyFolderStyle(*stored, true);
    }
}

void KivoViewModel::resetProjectFolderIcon(const QString& projectId) {
    if (const auto stored = project(parseUuid(projectId))) {
        resetFolderIcon(stored->destinationFolder, true);
    }
}

void KivoViewModel::takeProjectFolderColor(const QString& projectId) {
    auto stored = project(parseUuid(projectId));
    if (!stored) return;
    // Without a detected colour the project stays as stored; otherwise the change is made on the
    // local copy and takes effect only through saveProject.
    if (auto color = folderColor(stored->destinationFolder)) {
        stored->folderColor = std::move(color);
        saveProject(std::move(*stored));
    }
}

void KivoViewModel::showProjectFolder(const QString& projectId) {
    const auto stored = project(parseUuid(projectId));
    // The error is set only when a viewer exists and showFolder returns false; an unknown project
    // or a missing viewer ends silently.
    if (stored && fileViewer_ && !fileViewer_->showFolder(stored->destinationFolder)) {
        setError(folderNotShownText() + stored->destinationFolder.path());
    }
}

} // namespace kivo

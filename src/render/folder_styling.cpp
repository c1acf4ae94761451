/*
 * Carries a painted icon, a colour label and a new date through to FolderMetadata. Applying and
 * resetting both ask the access bracket first and from then on use the path it returned, not the
 * one passed in; a refusal ends the call with both answers false. The steps after that do not
 * depend on one another's success, so a failed icon still leaves the label and the date to be
 * written.
 */
#include "render/folder_styling.h"

#include "core/appearance/folder_access_bracket.h"
#include "core/appearance/folder_colors.h"
#include "render/folder_icon.h"

#include <QBuffer>

namespace kivo::FolderStyling {

Outcome applyToFileManager(FolderMetadata& metadata, const PictureDecoder& pictures, const FilePath& folder,
                           const std::optional<QString>& color, const std::optional<QString>& symbol,
                           const std::optional<QByteArray>& artwork, bool artworkFull, bool syncTag,
                           const std::vector<FolderGrant>& grants) {
    const auto writable = FolderAccessBracket::writableFolder(folder, grants);
    if (!writable) return {};
    const RgbColor drawing = FolderColors::drawingColor(color);
    const QImage icon =
        generateFolderIcon(QColor::fromRgbF(float(drawing.red), float(drawing.green), float(drawing.blue)), symbol,
                           artwork, pictures, artworkFull);
    const auto png = pngData(icon);
    // Without PNG bytes the old icon is left alone, since the metadata is not called.
    const bool set = png && metadata.setCustomIcon(*writable, *png);
    // The label and the date follow the colour whatever became of the icon: a desktop without custom
    // icons still shows the label, and the date is what makes a file manager redraw the folder.
    const bool labelled = !syncTag || metadata.writeLabel(*writable, FolderColors::closestLabelNumber(color));
    metadata.touchModificationDate(*writable);
    return {set, labelled};
}

Outcome applyToFileManager(FolderMetadata& metadata, const PictureDecoder& pictures, const Project& project,
                           bool syncTag, const std::vector<FolderGrant>& grants) {
    // An unset full-artwork flag counts as false, which gives the badge.
    return applyToFileManager(metadata, pictures, project.destinationFolder, project.folderColor, project.folderSymbol,
                              project.folderArtwork, project.folderArtworkFull.value_or(false), syncTag, grants);
}

Outcome resetIcon(FolderMetadata& metadata, const FilePath& folder, bool resetTag,
                  const std::vector<FolderGrant>& grants) {
    const auto writable = FolderAccessBracket::writableFolder(folder, grants);
    if (!writable) return {};
    const bool removed = metadata.removeCustomIcon(*writable);
    // Label number 0 stands for no label.
    const bool unlabelled = !resetTag || metadata.writeLabel(*writable, 0);
    metadata.touchModificationDate(*writable);
    return {removed, unlabelled};
}

std::optional<QByteArray> pngData(const QImage& image, int quality) {
    if (image.isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", quality)) return std::nullopt;
    return bytes;
}

} // namespace kivo::FolderStyling

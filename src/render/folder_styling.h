#pragma once

#include "core/appearance/folder_metadata.h"
#include "core/base/file_path.h"
#include "core/models/project.h"
#include "render/picture_decoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

// Putting a project's look on its folder in the file manager, and taking it off: the icon painted by
// generateFolderIcon (render/folder_icon.h), the colour label, and a fresh modification date so that a
// file manager showing the folder draws it again. Every call passes the folder-access gate first
// (core/appearance/folder_access_bracket.h) and touches nothing outside the user's granted folders.
// The icon's and the label's answers are reported apart, since one can fail where the other does not:
// the icon lives in the desktop's metadata, the label on the folder itself, which an immutable folder
// or a read-only mount refuses. A date that could not be written changes nothing for the caller, and
// no call shows a message. The interface calls these on its own thread.
namespace kivo::FolderStyling {

// What a call did: whether the icon was set (or, for resetIcon, removed), and whether the label asked
// for was written (true when none was asked for).
struct Outcome {
    bool icon = false;
    bool label = false;

    bool operator==(const Outcome&) const = default;
};

// Paints the icon for the colour value `color` (core/appearance/folder_colors.h), `symbol` and
// `artwork` (read by `pictures`) and sets it on `folder`; with `syncTag`, also gives the folder the
// label that stands for the colour (no colour takes the label off). Nothing is written, and neither
// is reported done, when the folder lies outside every grant or is reached through a symbolic link.
Outcome applyToFileManager(FolderMetadata& metadata, const PictureDecoder& pictures, const FilePath& folder,
                           const std::optional<QString>& color, const std::optional<QString>& symbol,
                           const std::optional<QByteArray>& artwork, bool artworkFull = false, bool syncTag = true,
                           const std::vector<FolderGrant>& grants = {});

// The same for a project's own folder, colour, symbol, artwork and full-artwork flag.
Outcome applyToFileManager(FolderMetadata& metadata, const PictureDecoder& pictures, const Project& project,
                           bool syncTag = true, const std::vector<FolderGrant>& grants = {});

// Gives `folder` its ordinary icon back; with `resetTag`, also takes its label off. Nothing is
// written outside the grants, as above.
Outcome resetIcon(FolderMetadata& metadata, const FilePath& folder, bool resetTag = false,
                  const std::vector<FolderGrant>& grants = {});

// The picture as PNG bytes; none for a null picture or when encoding fails. `quality` is Qt's
// writer's: -1 its own default; for PNG a higher one compresses less, and faster (80 encodes a
// megapixel photograph in a fifth of the default's time, a third larger).
std::optional<QByteArray> pngData(const QImage& image, int quality = -1);

} // namespace kivo::FolderStyling

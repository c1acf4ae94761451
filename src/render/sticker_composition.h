#pragma once

#include "core/models/project.h"
#include "render/asset_catalogue.h"
#include "render/picture_decoder.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

// The sticker studio's design as one picture, the project's full artwork when the user applies it:
// the folder in its colour and cover material, and every sticker over it.
namespace kivo::FolderStyling {

// The folder tinted in `color` and dressed in `skin` (render/folder_skin.h), then each sticker in
// list order, the last on top: centred at (256 + x, 256 + y) of the 512 × 512 picture (y downward,
// as the studio stores it), turned by `rotation` degrees clockwise, as the studio's canvas turns it,
// and scaled by `scale`, every piece over a shadow that falls straight down. The kind ("dymo",
// "washi", "polaroid", "buddy", compared exactly) chooses the drawing; any other kind is the plain
// sticker: its emoji, else its badge, else its picture. A sticker whose place, angle or scale is no
// finite number is left out; whatever else cannot be drawn (a picture that does not decode, an empty
// text, a missing mascot picture) draws its fallback or nothing. The cover and the stickers' own
// pictures are read by `pictures`; the mascot pictures come from `assets`. Device pixel ratio 1; null
// only when the picture cannot be made.
QImage generateStickeredFolder(const QColor& color, const std::vector<FolderStickerItem>& stickers,
                               const std::optional<QString>& skin, const std::optional<QByteArray>& customSkinData,
                               const PictureDecoder& pictures, const AssetPictures& assets = AssetCatalogue::image);

} // namespace kivo::FolderStyling

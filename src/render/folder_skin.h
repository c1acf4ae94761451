#pragma once

#include "render/picture_decoder.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

// The cover material a project's folder is dressed in before its stickers go on: a texture from the
// asset catalogue (render/asset_catalogue.h) or the user's own picture, a soft light-to-shade
// gradient over it, the printed details of carton (stamp and shipping label), denim (double stitching
// and rivet) and leather (stitching), and at the end a cut to the folder's own shape. Drawn on the
// 512 × 512 folder canvas, y downward, on the interface's thread.
namespace kivo::FolderStyling {

// Paints the material `skin` (a stored skin value such as "kraft" or "custom", any letter case) over
// `rect`, then keeps only what lies inside `base`, the folder the canvas was tinted from, with its
// own alpha. "custom" stretches the picture `pictures` reads from `customSkinData` over the
// rectangle, aspect not kept; a value without a material, or "custom" whose bytes are missing or are
// no picture, paints nothing, and the cut still runs. The painter's state is as it was afterwards.
void drawFolderSkin(QPainter& painter, const QString& skin, const QRectF& rect, const QImage& base,
                    const std::optional<QByteArray>& customSkinData, const PictureDecoder& pictures);

// The folder tinted in `color` (render/folder_icon.h) dressed in `skin`: the first half of a sticker
// composition. No skin, an empty one and exactly "classic" leave the tinted folder as it is.
QImage coveredFolder(const QColor& color, const std::optional<QString>& skin,
                     const std::optional<QByteArray>& customSkinData, const PictureDecoder& pictures);

} // namespace kivo::FolderStyling

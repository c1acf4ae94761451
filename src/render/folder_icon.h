#pragma once

#include "render/picture_decoder.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

// A project's folder icon: the plain folder tinted in the project's colour and marked with its
// picture or symbol, or else the project's full picture alone. Drawn on a 512 × 512 canvas, device
// pixel ratio 1, y downward (a picture centred 170 above the canvas's bottom edge sits at y 342).
namespace kivo {

inline constexpr int folderIconSide = 512;

// A symbol's picture in its own proportions; only its coverage counts, the icon paints it white.
// Null when there is no picture for that name.
using SymbolPictures = std::function<QImage(const QString& symbol)>;

// The program's symbols (render/icon_names.h) as pictures: a name the table knows, or whose nearest
// known parent it knows, drawn from its bootstrap-icons SVG; null for any other name, never the
// table's stand-in circle.
QImage tableSymbolPicture(const QString& symbol);

// An image of `size` fitted into a box of `box` around `centre`, aspect kept: a = w / max(h, 1); when
// the box's width would make it taller than the box, the box's height decides instead.
QRectF fittedRect(QSizeF size, QSizeF box, QPointF centre);

// The plain folder, drawn at the colour's own luminosity, tinted in `color`: the colour blended in
// over it as hue, then at 88 % as colour, the result cut back to the folder's own shape and alpha.
QImage tintedFolderBase(const QColor& color);

// The icon, the artwork read by `pictures`. With `artworkFull` and artwork that decodes: the artwork
// alone, fitted into 490 × 490 in the middle. Otherwise the tinted folder with, in a box centred at
// (256, 342), the artwork as a rounded badge (fitted into 180 × 180) when it decodes, else the symbol
// in white (fitted into 170 × 140) when `symbols` has a picture for it; "folder.fill" is the plain
// folder and no symbol. Each mark casts a soft shadow straight down. What cannot be drawn is left
// out, silently.
QImage generateFolderIcon(const QColor& color, const std::optional<QString>& symbol,
                          const std::optional<QByteArray>& artwork, const PictureDecoder& pictures,
                          bool artworkFull = false, const SymbolPictures& symbols = tableSymbolPicture);

} // namespace kivo

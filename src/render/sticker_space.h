#pragma once

#include "render/painter_paths.h"
#include "render/picture_decoder.h"
#include "render/sticker_piece.h"

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The space a sticker is drawn in, and the shadowed drawing every piece of a sticker is made with.
//
// A sticker's pieces are measured from its centre with y growing upward, as the folder icon's canvas
// grows upward from its bottom edge. The painter here keeps the image's own direction, y downward,
// and is never mirrored (a mirrored painter would draw every text upside down). Every y is turned
// over once, by this one rule, where a measure is written down:
// - an upward point (x, y) is (x, −y) here, and "up" is −y;
// - an upward rectangle (x, y, w, h), whose corner (x, y) is its bottom left, is (x, −y − h, w, h);
// - a text box whose bottom left corner stands at the upward point (x, y) is the upward rectangle
//   (x, y, w, h) of the text's size, so its bottom edge lies at −y.
namespace kivo::StickerSpace {

inline QPointF upPoint(double x, double y) {
    return {x, -y};
}

inline QRectF upRect(double x, double y, double width, double height) {
    return {x, -y - height, width, height};
}

inline QRectF upRect(QPointF bottomLeft, QSizeF size) {
    return upRect(bottomLeft.x(), bottomLeft.y(), size.width(), size.height());
}

// The shadow under every piece of a sticker: black at 0.28, 4 pixels straight down, blur 5.
const CastShadow& stickerShadow();

// The white die-cut rim of emoji, pictures and mascots: 3 pixels out along the canvas's axes and
// 2.2 along its diagonals, blur 1.2.
const DieCutOutline& dieCutOutline();

// A piece of a sticker, drawn in the painter's current coordinates, ready to lay over its shadow or
// its rim; none when nothing of it can land on the canvas.
std::optional<StickerPiece> piece(const QPainter& painter, const QRectF& bounds, const PiecePainting& paint);

// The shadowed draws: each piece lays its own sticker shadow, then itself, through the painter's
// clip, as a draw made while the shadow is in force would.
void drawShadowed(QPainter& painter, const QRectF& bounds, const PiecePainting& paint);
void fillShadowed(QPainter& painter, const QPainterPath& path, const QBrush& brush);
void strokeShadowed(QPainter& painter, const QPainterPath& path, const QPen& pen);
void textShadowed(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color);
void imageShadowed(QPainter& painter, const QRectF& target, const QImage& image);

// The colour a colour value is drawn in (core/appearance/folder_colors.h).
QColor drawingColor(const std::optional<QString>& value);

// The box a sticker's picture is read into: twice the canvas.
inline constexpr int pictureSide = 1024;

// The picture `pictures` reads from `bytes`, no larger than pictureSide square; null when there is
// none or it does not decode.
QImage decodedPicture(const std::optional<QByteArray>& bytes, const PictureDecoder& pictures);

} // namespace kivo::StickerSpace

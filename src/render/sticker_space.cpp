/*
 * Draws the pieces of a sticker together with their shared shadow. The fill, stroke, text and
 * image calls wrap their drawing in a callback and pass it on with a bounding rectangle; the
 * callback is painted once into a layer, which is then laid over its own shadow. The rectangle
 * sets the layer's size, so it has to cover all the ink, or the rest is cut off.
 */
#include "render/sticker_space.h"

#include "core/appearance/folder_colors.h"
#include "render/sticker_text.h"

namespace kivo::StickerSpace {

const CastShadow& stickerShadow() {
    static const CastShadow shadow{QColor::fromRgbF(0, 0, 0, 0.28f), QPointF(0, 4), 5};
    return shadow;
}

// The diagonal stamps use 2.2 on both axes, a distance of about 3.1, so they land almost as far
// out as the straight ones at 3.
const DieCutOutline& dieCutOutline() {
    // In the order the rim is laid: right, left, up, down, then upper right, upper left, lower right
    // and lower left.
    static const DieCutOutline outline{
        Qt::white,
        1.2,
        {upPoint(3, 0), upPoint(-3, 0), upPoint(0, 3), upPoint(0, -3), upPoint(2.2, 2.2), upPoint(-2.2, 2.2),
         upPoint(2.2, -2.2), upPoint(-2.2, -2.2)},
    };
    return outline;
}

std::optional<StickerPiece> piece(const QPainter& painter, const QRectF& bounds, const PiecePainting& paint) {
    return StickerPiece::render(painter, bounds, paint, StickerPiece::marginFor(stickerShadow().blurRadius));
}

void drawShadowed(QPainter& painter, const QRectF& bounds, const PiecePainting& paint) {
    if (const auto drawn = piece(painter, bounds, paint)) drawn->drawCasting(painter, stickerShadow());
}

void fillShadowed(QPainter& painter, const QPainterPath& path, const QBrush& brush) {
    drawShadowed(painter, path.boundingRect(), [&](QPainter& layer) { layer.fillPath(path, brush); });
}

void strokeShadowed(QPainter& painter, const QPainterPath& path, const QPen& pen) {
    // Half the pen lies outside the path, and one unit more takes the soft edge: a pen of 4 gives
    // a room of 3. It also gives a level line, whose own box has no height, a box that is not
    // empty.
    const double room = pen.widthF() / 2 + 1;
    drawShadowed(painter, path.boundingRect().adjusted(-room, -room, room, room),
                 [&](QPainter& layer) { layer.strokePath(path, pen); });
}

void textShadowed(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color) {
    if (text.isEmpty()) return;
    drawShadowed(painter, StickerText::inkBounds(box),
                 [&](QPainter& layer) { StickerText::draw(layer, box, text, font, color); });
}

void imageShadowed(QPainter& painter, const QRectF& target, const QImage& image) {
    drawShadowed(painter, target, [&](QPainter& layer) { layer.drawImage(target, image); });
}

QColor drawingColor(const std::optional<QString>& value) {
    const RgbColor rgb = FolderColors::drawingColor(value);
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

QImage decodedPicture(const std::optional<QByteArray>& bytes, const PictureDecoder& pictures) {
    if (!bytes) return {};
    return pictures(*bytes, QSize(pictureSide, pictureSide));
}

} // namespace kivo::StickerSpace

#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

// Shadows and die-cut rims of stickers as a drawing program of the old school casts them: in the
// canvas's own pixels, not in the turned and scaled space a sticker is drawn in. A shadow falls the
// same few pixels straight down however the sticker leans, and its softness does not grow with the
// sticker. A piece is drawn once, through the painter's transform, into a transparent layer just the
// size of its bounding box in canvas pixels; its shadows are made from that layer's alpha, and the
// layer is then laid on the canvas through the painter's clip.
namespace kivo {

// A shadow in canvas pixels, y downward: `offset` (2, 4) lies 2 to the right and 4 below.
struct CastShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;
};

// A rim around a piece's opaque shape: its silhouette, blurred and coloured, laid at every offset.
struct DieCutOutline {
    QColor color;
    double blurRadius = 0;
    std::vector<QPointF> offsets;
};

// How to draw a piece in the painter's current coordinates.
using PiecePainting = std::function<void(QPainter&)>;

class StickerPiece {
public:
    // Draws `paint` into a layer covering `bounds` (the piece's extent in the painter's current
    // coordinates) mapped to canvas pixels, with `margin` pixels of room on every side for blurs, and
    // no further than `margin` beyond the painter's device. None when nothing of it can land on the
    // canvas (an empty box, a scale of zero).
    static std::optional<StickerPiece> render(const QPainter& painter, const QRectF& bounds, const PiecePainting& paint,
                                              int margin);

    // The room a blur of `radius` needs around what it blurs.
    static int marginFor(double radius);

    // The piece laid on the canvas.
    void draw(QPainter& painter) const;

    // The piece's shadow, then the piece over it; `times` times over, as a piece drawn that often on
    // the same place, each time with its shadow, would leave it.
    void drawCasting(QPainter& painter, const CastShadow& shadow, int times = 1) const;

    // For each offset in order, the rim's silhouette there and the piece over it again, as a piece
    // drawn once per offset, each time with a shadow of the outline's colour, would leave it. The
    // silhouette is blurred once and stamped at every offset.
    void drawOutlined(QPainter& painter, const DieCutOutline& outline) const;

private:
    StickerPiece(QImage layer, QPoint origin) : layer_(std::move(layer)), origin_(origin) {}

    // Lays `image`, in canvas pixels, with its top left corner at `topLeft`, through the painter's
    // clip and whatever transform it has.
    static void lay(QPainter& painter, const QImage& image, QPoint topLeft);

    QImage layer_;
    QPoint origin_; // the layer's top left corner on the canvas
};

} // namespace kivo

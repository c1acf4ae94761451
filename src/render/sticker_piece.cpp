#include "render/sticker_piece.h"

#include "render/alpha_blur.h"

#include <QPaintDevice>
#include <QTransform>

#include <cmath>

namespace kivo {
namespace {

// The coverage `alpha` (Format_Alpha8) in `color`, premultiplied, moved right and down by
// `fraction` of a pixel (each part from 0 up to 1): a moved picture is one pixel wider or higher,
// each of its pixels the bilinear mix of the pixels it now straddles.
QImage tinted(const QImage& alpha, const QColor& color, QPointF fraction) {
    const double fx = fraction.x();
    const double fy = fraction.y();
    const int width = alpha.width();
    const int height = alpha.height();
    QImage out(width + (fx > 0 ? 1 : 0), height + (fy > 0 ? 1 : 0), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    const auto at = [&](int x, int y) -> double {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0 : alpha.constScanLine(y)[x];
    };
    const double opacity = color.alphaF() / 255.0;
    const double red = color.redF();
    const double green = color.greenF();
    const double blue = color.blueF();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const double coverage = (1 - fx) * (1 - fy) * at(x, y) + fx * (1 - fy) * at(x - 1, y) +
                                    (1 - fx) * fy * at(x, y - 1) + fx * fy * at(x - 1, y - 1);
            const double a = coverage * opacity;
            line[x] = qRgba(int(std::lround(red * a * 255)), int(std::lround(green * a * 255)),
                            int(std::lround(blue * a * 255)), int(std::lround(a * 255)));
        }
    }
    return out;
}

// An offset split into the whole pixels it moves and the fraction left over.
struct SplitOffset {
    QPoint whole;
    QPointF fraction;
};

SplitOffset split(QPointF offset) {
    const double x = std::floor(offset.x());
    const double y = std::floor(offset.y());
    return {QPoint(int(x), int(y)), QPointF(offset.x() - x, offset.y() - y)};
}

} // namespace

int StickerPiece::marginFor(double radius) { return blurReach(radius) + 1; }

std::optional<StickerPiece> StickerPiece::render(const QPainter& painter, const QRectF& bounds,
                                                 const PiecePainting& paint, int margin) {
    const QTransform toCanvas = painter.combinedTransform();
    const QRectF mapped = toCanvas.mapRect(bounds);
    if (!(mapped.width() > 0 && mapped.height() > 0)) return std::nullopt;
    // Cut to the canvas (and the room its blurs need) while still in floating point: a sticker blown
    // up a million times would not fit an integer rectangle.
    const QPaintDevice* device = painter.device();
    const QRectF room = QRectF(0, 0, device->width(), device->height()).adjusted(-margin, -margin, margin, margin);
    const QRect pixels = (mapped.adjusted(-margin, -margin, margin, margin) & room).toAlignedRect();
    if (pixels.isEmpty()) return std::nullopt;
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return std::nullopt;
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    layerPainter.setTransform(toCanvas * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
    paint(layerPainter);
    layerPainter.end();
    return StickerPiece(std::move(layer), pixels.topLeft());
}

void StickerPiece::lay(QPainter& painter, const QImage& image, QPoint topLeft) {
    painter.save();
    // The clip was set in the sticker's coordinates and stays where it was put on the canvas.
    painter.resetTransform();
    painter.drawImage(topLeft, image);
    painter.restore();
}

void StickerPiece::draw(QPainter& painter) const { lay(painter, layer_, origin_); }

void StickerPiece::drawCasting(QPainter& painter, const CastShadow& shadow) const {
    const SplitOffset offset = split(shadow.offset);
    lay(painter, tinted(alphaBlur(layer_, shadow.blurRadius), shadow.color, offset.fraction), origin_ + offset.whole);
    draw(painter);
}

void StickerPiece::drawOutlined(QPainter& painter, const DieCutOutline& outline) const {
    const QImage silhouette = alphaBlur(layer_, outline.blurRadius);
    for (const QPointF& each : outline.offsets) {
        const SplitOffset offset = split(each);
        lay(painter, tinted(silhouette, outline.color, offset.fraction), origin_ + offset.whole);
        draw(painter);
    }
}

} // namespace kivo

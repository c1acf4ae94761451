#include "render/sticker_piece.h"

#include "render/alpha_blur.h"

#include <QPaintDevice>
#include <QTransform>

#include <array>
#include <cmath>

namespace kivo {
namespace {

// The coverage `alpha` (Format_Alpha8) in `color`, premultiplied, moved right and down by
// `fraction` of a pixel (each part from 0 up to 1): a moved picture is one pixel wider or higher,
// each of its pixels the bilinear mix of the pixels it now straddles.
QImage tinted(const QImage& alpha, const QColor& color, QPointF fraction) {
    // Every coverage's pixel, worked out once.
    std::array<QRgb, 256> shades{};
    for (int coverage = 0; coverage < 256; ++coverage) {
        const double a = coverage / 255.0 * color.alphaF();
        const auto channel = [&](double value) { return int(value * a * 255 + 0.5); };
        shades[size_t(coverage)] =
            qRgba(channel(color.redF()), channel(color.greenF()), channel(color.blueF()), channel(1.0));
    }
    // Bilinear weights in 256ths of a pixel: finer than 8-bit coverage can show.
    constexpr int one = 256;
    const int fx = int(std::lround(fraction.x() * one));
    const int fy = int(std::lround(fraction.y() * one));
    const int width = alpha.width();
    const int height = alpha.height();
    QImage out(width + (fx > 0 ? 1 : 0), height + (fy > 0 ? 1 : 0), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    const auto at = [&](const uchar* line, int x) -> int { return line && x >= 0 && x < width ? line[x] : 0; };
    for (int y = 0; y < out.height(); ++y) {
        const uchar* here = y < height ? alpha.constScanLine(y) : nullptr;
        const uchar* above = y > 0 && y - 1 < height ? alpha.constScanLine(y - 1) : nullptr;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int row = (one - fx) * at(here, x) + fx * at(here, x - 1);
            const int rowAbove = (one - fx) * at(above, x) + fx * at(above, x - 1);
            const int coverage = ((one - fy) * row + fy * rowAbove + one * one / 2) / (one * one);
            line[x] = shades[size_t(coverage)];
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

int StickerPiece::marginFor(double radius) {
    return blurReach(radius) + 1;
}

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

void StickerPiece::draw(QPainter& painter) const {
    lay(painter, layer_, origin_);
}

void StickerPiece::drawCasting(QPainter& painter, const CastShadow& shadow, int times) const {
    const SplitOffset offset = split(shadow.offset);
    const QImage shade = tinted(alphaBlur(layer_, shadow.blurRadius), shadow.color, offset.fraction);
    for (int i = 0; i < times; ++i) {
        lay(painter, shade, origin_ + offset.whole);
        draw(painter);
    }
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

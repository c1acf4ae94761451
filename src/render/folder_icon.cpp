/*
 * Paints a folder picture in layers, starting with the artwork, because whether it decodes decides
 * the branch. A full picture goes on an empty canvas and the tinted folder is not drawn at all;
 * otherwise the folder is tinted and at most one mark, badge or symbol, is laid on it. A mark is
 * first drawn on its own transparent canvas-sized layer, so that its alpha can be blurred into a
 * shadow at the same position. The picture decoder and the symbol source are passed in as
 * functions, and a null image from either leaves that mark out.
 */
#include "render/folder_icon.h"

#include "render/alpha_blur.h"
#include "render/blend_modes.h"
#include "render/generic_folder_image.h"
#include "render/icon_names.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace kivo {
namespace {

// Artwork is decoded no larger than twice the biggest box it is drawn into.
constexpr int artworkDecodeSide = 1024;

const QPointF canvasCentre(256, 256);
const QPointF markCentre(256, 342);
const QSizeF fullArtworkBox(490, 490);
const QSizeF badgeBox(180, 180);
constexpr double badgeCorner = 20;
const QSizeF symbolBox(170, 140);
// Symbols are drawn from their SVG at the box's height, so that the fitting only ever shrinks them.
constexpr double symbolPictureHeight = 140;
const QColor symbolColor = QColor::fromRgbF(1, 1, 1, 0.96f);
constexpr double tintColorAlpha = 0.88;

struct DropShadow {
    double opacity;
    double offsetDown;
    double blurRadius;
};

constexpr DropShadow badgeShadow{0.25, 3, 5};
constexpr DropShadow symbolShadow{0.22, 3, 4};

QImage emptyCanvas() {
    QImage canvas(folderIconSide, folderIconSide, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

// Lays `layer` (a canvas-sized picture of one mark) on the canvas over its own shadow: the layer's
// coverage blurred, in black at the shadow's opacity, moved down.
void drawWithShadow(QPainter& painter, const QImage& layer, DropShadow shadow) {
    const QImage coverage = alphaBlur(layer, shadow.blurRadius);
    QImage shade(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < shade.height(); ++y) {
        const uchar* alpha = coverage.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(shade.scanLine(y));
        for (int x = 0; x < shade.width(); ++x) {
            // Black needs no multiplying by alpha for the premultiplied format, so only the alpha
            // is computed: full coverage 255 at opacity 0.25 gives 64.
            line[x] = qRgba(0, 0, 0, int(std::lround(alpha[x] * shadow.opacity)));
        }
    }
    painter.drawImage(QPointF(0, shadow.offsetDown), shade);
    painter.drawImage(QPointF(0, 0), layer);
}

// Fitted rectangles often end half-way through a pixel: that pixel is half covered, not rounded away.
void drawFitted(QPainter& painter, const QImage& picture, const QRectF& target) {
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.drawImage(target, picture);
}

QImage decodedArtwork(const std::optional<QByteArray>& artwork, const PictureDecoder& pictures) {
    if (!artwork) return {};
    return pictures(*artwork, QSize(artworkDecodeSide, artworkDecodeSide));
}

QImage badgeLayer(const QImage& artwork) {
    QImage layer = emptyCanvas();
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    // The corners are rounded on the fitted picture, not on the box: a 400 × 200 artwork fills 180
    // × 90 from (166, 297).
    const QRectF target = fittedRect(artwork.size(), badgeBox, markCentre);
    QPainterPath rounded;
    rounded.addRoundedRect(target, badgeCorner, badgeCorner);
    painter.setClipPath(rounded);
    drawFitted(painter, artwork, target);
    return layer;
}

QImage symbolLayer(const QImage& picture) {
    QImage layer = emptyCanvas();
    QPainter painter(&layer);
    drawFitted(painter, picture, fittedRect(picture.size(), symbolBox, markCentre));
    // One colour over the symbol's coverage.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // SourceIn scales the fill by the alpha already on the layer, so the picture has to be drawn
    // first; its own colours are lost and empty pixels stay empty.
    painter.fillRect(layer.rect(), symbolColor);
    return layer;
}

} // namespace

QImage tableSymbolPicture(const QString& symbol) {
    const auto file = knownIconFileName(symbol);
    if (!file) return {};
    QSvgRenderer svg(iconFolder() + u'/' + *file + QStringLiteral(".svg"));
    const QSizeF natural = svg.viewBoxF().size();
    if (!svg.isValid() || natural.isEmpty()) return {};
    // A 16 × 8 view box gives 280 × 140; the lower limit of 1 keeps a very narrow symbol from
    // rounding to a null image.
    const QSize size(std::max(1, int(std::lround(symbolPictureHeight * natural.width() / natural.height()))),
                     int(symbolPictureHeight));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), size));
    return picture;
}

QRectF fittedRect(QSizeF size, QSizeF box, QPointF centre) {
    const double aspect = size.width() / std::max(size.height(), 1.0);
    QSizeF fitted(box.width(), box.width() / aspect);
    // 400 × 200 into 180 × 180 has aspect 2 and becomes 180 × 90; 100 × 400 would be 720 high at
    // full width, so it becomes 45 × 180.
    if (fitted.height() > box.height()) {
        fitted = QSizeF(box.height() * aspect, box.height());
    }
    return QRectF(centre - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

QImage tintedFolderBase(const QColor& color) {
    const QImage folder = genericFolderImage(luminosity(color));
    // The untouched folder is kept, since its alpha is the mask for the last step.
    QImage base = folder.copy();
    fillBlended(base, color, BlendMode::hue);
    QColor softer = color;
    // The share is multiplied into the colour's own alpha, so an opaque colour is laid on at 0.88
    // and a half-transparent one at 0.44.
    softer.setAlphaF(float(color.alphaF() * tintColorAlpha));
    fillBlended(base, softer, BlendMode::color);
    QPainter painter(&base);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(QPointF(0, 0), folder);
    return base;
}

QImage generateFolderIcon(const QColor& color, const std::optional<QString>& symbol,
                          const std::optional<QByteArray>& artwork, const PictureDecoder& pictures, bool artworkFull,
                          const SymbolPictures& symbols) {
    const QImage picture = decodedArtwork(artwork, pictures);
    if (artworkFull && !picture.isNull()) {
        QImage canvas = emptyCanvas();
        QPainter painter(&canvas);
        drawFitted(painter, picture, fittedRect(picture.size(), fullArtworkBox, canvasCentre));
        // Ended by hand so that no painter is still working on the image being returned.
        painter.end();
        return canvas;
    }

    QImage canvas = tintedFolderBase(color);
    QPainter painter(&canvas);
    // Full artwork that did not decode also arrives here, and the symbol then gets its turn.
    if (!picture.isNull()) {
        drawWithShadow(painter, badgeLayer(picture), badgeShadow);
    } else if (symbol && *symbol != QStringLiteral("folder.fill")) {
        const QImage symbolPicture = symbols(*symbol);
        if (!symbolPicture.isNull()) {
            drawWithShadow(painter, symbolLayer(symbolPicture), symbolShadow);
        }
    }
    painter.end();
    return canvas;
}

} // namespace kivo

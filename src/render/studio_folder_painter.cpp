/*
 * Paints a folder as a picture: a back panel, the pocket's soft shadow and the front pocket, laid
 * in that order on a transparent canvas with room around it. The skin is first resolved to a
 * texture, a custom picture or a plain colour; both panels are then painted as separate layers and
 * cut to the folder outline. Measures are in points, and the pixel ratio turns them into pixels
 * where an image is made. Light, shade and printed decoration belong to the pocket's layer, so its
 * mask trims them too.
 */
#include "render/studio_folder_painter.h"

#include "core/stickers/sticker_materials.h"
#include "render/alpha_blur.h"
#include "render/asset_catalogue.h"
#include "render/folder_pocket_shape.h"
#include "render/material_prints.h"
#include "render/painter_paths.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <functional>

namespace kivo::StudioFolderPainter {
namespace {

// Heights of the two panels as parts of the folder's height; the back one is raised a little so its
// tab shows above the pocket's.
constexpr double backHeight = 0.76;
constexpr double backRaise = 0.02;
constexpr double pocketHeight = 0.74;

// In points; the blur works in pixels, so the radius is multiplied by the ratio before use.
constexpr double shadowRadius = 6;
constexpr double shadowDrop = 3;
constexpr double shadowAlpha = 0.16;

using Painting = std::function<void(QPainter&, QSizeF)>;

QColor rgba(double red, double green, double blue, double alpha = 1) {
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

// Scales the opacity the colour already has: 0.5 times 0.68 leaves 0.34.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

// A layer of `size` points painted by `paint` at `ratio`, kept only inside the folder outline of its
// own size (edges antialiased, which a clip path would not be).
QImage maskedLayer(QSizeF size, qreal ratio, const Painting& paint) {
    // Rounded up so that a part pixel at the edge keeps its place: 100.5 points at ratio 1.5 are
    // 150.75 pixels, and the layer gets 151.
    QImage layer(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(ratio, ratio);
    // The callback may leave a clip or another state behind; restoring it keeps that from limiting
    // the mask step below.
    painter.save();
    paint(painter, size);
    painter.restore();
    // A composition mode acts only where something is drawn: the mask is a whole picture, so that
    // everything outside the outline goes as well.
    QImage mask(layer.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter shape(&mask);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.scale(ratio, ratio);
        shape.fillPath(folderPocketPath(size), Qt::black);
    }
    painter.resetTransform();
    // Multiplies the layer by the mask's alpha: an edge pixel half covered by the outline keeps
    // half its strength. The mask's black plays no part, only its coverage.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    return layer;
}

// `image` scaled to cover `size` whole, centred, the overflow cut off.
void drawFilling(QPainter& painter, const QImage& image, QSizeF size) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return;
    // The larger scale covers both sides. A 400 by 200 picture in a 100 by 80 panel has the scales
    // 0.25 and 0.4; 0.4 makes it 160 by 80, and 30 points are cut off at the left and right.
    const double scale = std::max(size.width() / image.width(), size.height() / image.height());
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.drawImage(QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn),
                      image);
    painter.restore();
}

// White fades out towards the middle and black grows from there to the bottom. Qt mixes gradient
// colours premultiplied by default, so the transparent middle stop brings no grey into the white
// half.
void drawGradient(QPainter& painter, QSizeF size, double light, double shade) {
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, rgba(1, 1, 1, light));
    gradient.setColorAt(0.5, Qt::transparent);
    gradient.setColorAt(1, rgba(0, 0, 0, shade));
    painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
}

using namespace MaterialPrints;

// The studio's print, at the card's scale: a stamp of one line leaning anticlockwise and a label of
// ten bars, each sized to its texts and kept a little way in from the pocket's lower corners; the
// threads follow the pocket's own outline.
const QColor stampRed = rgba(0.85, 0.14, 0.14, 0.92);

Stamp cartonStamp(QSizeF size) {
    const QFont big = monospacedFont(9, QFont::Black);
    const QFont small = monospacedFont(7, QFont::Bold);
    const QFontMetricsF bigMetrics(big);
    const QFontMetricsF smallMetrics(small);
    constexpr double inset = 4;
    constexpr double spacing = 4;
    constexpr double line = 1.5;
    // Both texts share a row as high as the taller face and are centred in it, so the small one
    // sits midway beside the big one.
    const double rowHeight = std::max(bigMetrics.height(), smallMetrics.height());
    const double fragileWidth = bigMetrics.horizontalAdvance(fragileText);
    const double handleWidth = smallMetrics.horizontalAdvance(handleWithCareText);
    // Texts 40 and 60 wide in a row 12 high make a box of 112 by 20. Its centre is then placed so
    // that, before the turn, the box ends 16 from the pocket's right edge and 22 from its bottom.
    // The frame is drawn in by half its line, 0.75, to keep the stroke inside the box.
    const QSizeF box(fragileWidth + spacing + handleWidth + 2 * inset, rowHeight + 2 * inset);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .centre = QPointF(size.width() - 16 - box.width() / 2, size.height() - 22 - box.height() / 2),
        .degrees = -6,
        .origin = QPointF(-box.width() / 2, -box.height() / 2),
        .frame = QRectF(QPointF(0, 0), box).adjusted(line / 2, line / 2, -line / 2, -line / 2),
        .corner = 3,
        .line = line,
        .frameInk = stampRed,
        .ink = stampRed,
        .texts = {{fragileText, big, QRectF(inset, inset, fragileWidth + 1, rowHeight), flags},
                  {handleWithCareText, small,
                   QRectF(inset + (fragileWidth + spacing), inset, handleWidth + 1, rowHeight), flags}},
    };
}

Label shippingLabel(QSizeF size) {
    constexpr int bars = 10;
    constexpr double barHeight = 16;
    constexpr double spacing = 2;
    constexpr double inset = 4;
    std::vector<QRectF> barRects;
    double barsWidth = 0;
    double x = inset;
    for (int bar = 0; bar < bars; ++bar) {
        // Bars 0, 3, 6 and 9 are the wide ones.
        const double width = bar % 3 == 0 ? 2.5 : 1.2;
        barRects.emplace_back(x, inset, width, barHeight);
        x += width + spacing;
        // The first bar adds no gap, so the sum has no gap at its end, as x does. Four bars of
        // 2.5, six of 1.2 and nine gaps of 2 make 35.2.
        barsWidth += width + (bar > 0 ? spacing : 0);
    }
    const QFont font = monospacedFont(6, QFont::Bold);
    const QFontMetricsF metrics(font);
    // The card fits the wider of the bars and the date; with a wider date the bars stay at the
    // left.
    const double contentWidth = std::max(barsWidth, metrics.horizontalAdvance(expiryText));
    const QSizeF box(contentWidth + 2 * inset, barHeight + spacing + metrics.height() + 2 * inset);
    return {
        .origin = QPointF(18, size.height() - 16 - box.height()),
        .card = QRectF(QPointF(0, 0), box),
        .corner = 3,
        .paper = rgba(1, 1, 1, 0.92),
        .barInk = rgba(0, 0, 0, 0.85),
        .bars = std::move(barRects),
        .ink = rgba(0, 0, 0, 0.8),
        .date = {expiryText, font, QRectF(inset, inset + barHeight + spacing, contentWidth + 1, metrics.height()),
                 Qt::AlignLeft | Qt::AlignVCenter},
    };
}

// The folder outline `inset` points inside the layer, stroked as a stitch with `drawn` / `gap`
// points of dash.
void drawSeam(QPainter& painter, QSizeF size, double inset, const QColor& thread, double drawn, double gap) {
    painter.save();
    painter.translate(inset, inset);
    // The outline is built anew for the smaller size and moved in, which leaves the same inset on
    // all four sides: 8 points in a 200 by 100 layer give a 184 by 84 outline at (8, 8).
    drawStitch(painter, folderPocketPath(QSizeF(size.width() - 2 * inset, size.height() - 2 * inset)),
               {thread, 1.8, drawn, gap, Qt::MiterJoin});
    painter.restore();
}

void drawDecoration(QPainter& painter, QSizeF size, MaterialDecoration decoration) {
    switch (decoration) {
    case MaterialDecoration::cartonStamp:
        drawLabel(painter, shippingLabel(size));
        // Drawn after the label, so the stamp lies on top where a narrow pocket makes the two
        // meet.
        drawStamp(painter, cartonStamp(size));
        break;
    case MaterialDecoration::denimStitch:
        // Two rows of thread, 4 points apart, with the same dashes.
        drawSeam(painter, size, 8, denimThread, 5, 4);
        drawSeam(painter, size, 12, denimThread, 5, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(rivetBrass);
        painter.drawEllipse(QRectF(16, 16, 8, 8));
        break;
    case MaterialDecoration::leatherStitch:
        drawSeam(painter, size, 8, leatherThread, 6, 4);
        break;
    case MaterialDecoration::acrylicGloss:
        // Runs the full width, corners included; the layer's mask later trims it to the outline.
        painter.fillRect(QRectF(0, 0, size.width(), 2), rgba(1, 1, 1, 0.75));
        break;
    case MaterialDecoration::jellyGloss: {
        const QRectF capsule(24, 10, size.width() - 48, 10);
        // The capsule keeps 24 points free at both sides, so a layer 48 wide or narrower gets
        // none. Its corner of 5 is half its height, which makes the ends round.
        if (capsule.width() > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(rgba(1, 1, 1, 0.42));
            painter.drawPath(roundedRect(capsule, 5));
        }
        break;
    }
    case MaterialDecoration::none:
        break;
    }
}

// The soft shadow of the pocket outline of `size`, laid at `at` (points) on a painter at `ratio`.
void drawPocketShadow(QPainter& painter, QPointF at, QSizeF size, qreal ratio) {
    // The reach is in pixels and is added on both sides of the shape, giving the blur room to fade
    // out before the image ends.
    const int reach = blurReach(shadowRadius * ratio);
    QImage cast(int(std::ceil(size.width() * ratio)) + 2 * reach, int(std::ceil(size.height() * ratio)) + 2 * reach,
                QImage::Format_ARGB32_Premultiplied);
    cast.fill(Qt::transparent);
    {
        QPainter shape(&cast);
        shape.setRenderHint(QPainter::Antialiasing);
        // Set before the scale, so the shift counts in pixels, as the reach does.
        shape.translate(reach, reach);
        shape.scale(ratio, ratio);
        shape.fillPath(folderPocketPath(size), Qt::black);
    }
    const QImage blurred = alphaBlur(cast, shadowRadius * ratio);
    QImage shadow(blurred.size(), QImage::Format_ARGB32_Premultiplied);
    // An even black at 0.16 is cut by the blurred alpha below: full cover leaves 0.16, half cover
    // 0.08.
    shadow.fill(rgba(0, 0, 0, shadowAlpha));
    {
        QPainter tint(&shadow);
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, blurred);
    }
    // Dividing by the ratio turns pixels back into points. Going back by the reach puts the shape
    // itself, not the image's corner, at `at`, lowered by the shadow's drop.
    painter.drawImage(QRectF(at.x() - reach / ratio, at.y() + shadowDrop - reach / ratio, shadow.width() / ratio,
                             shadow.height() / ratio),
                      shadow);
}

} // namespace

// The downward side needs the most room, since the shadow's drop adds to its blur; the same margin
// is used on all four sides. Whoever places the rendered picture finds the folder's top left
// corner this many points in from the picture's.
double bleed() {
    return shadowDrop + blurReach(shadowRadius) + 1;
}

QImage render(QSizeF size, qreal pixelRatio, const Look& look) {
    if (size.isEmpty() || pixelRatio <= 0) return {};
    const double margin = bleed();
    QImage canvas(int(std::ceil((size.width() + 2 * margin) * pixelRatio)),
                  int(std::ceil((size.height() + 2 * margin) * pixelRatio)), QImage::Format_ARGB32_Premultiplied);
    // An image too large to allocate comes out null, and the caller gets a null picture.
    if (canvas.isNull()) return {};
    canvas.fill(Qt::transparent);

    const double w = size.width();
    const double h = size.height();
    const std::optional<QString> textureName = StickerMaterials::textureImageName(look.skin);
    // A skin can name a texture that yields no image. The back panel then falls back to the
    // colour, while the pocket still gets its gradient and decoration over the plain base colour.
    const QImage texture = textureName ? AssetCatalogue::image(*textureName) : QImage();
    const bool custom = look.skin == QLatin1String("custom");
    const QImage customPicture = custom ? look.customPicture : QImage();
    const RgbColor folder{look.folderColor.redF(), look.folderColor.greenF(), look.folderColor.blueF()};
    const MaterialColor base = StickerMaterials::skinBackgroundColor(look.skin, folder);
    const QColor baseColor = rgba(base.rgb.red, base.rgb.green, base.rgb.blue, base.opacity);

    // The back panel: the picture darkened, or the colour lighter.
    const QSizeF backSize(w, backHeight * h);
    // The texture comes first, then the custom picture, which is set for the "custom" skin alone;
    // with neither, the panel is filled with colour.
    const QImage backPicture = !texture.isNull() ? texture : customPicture;
    const QImage back = maskedLayer(backSize, pixelRatio, [&](QPainter& painter, QSizeF layer) {
        if (!backPicture.isNull()) {
            drawFilling(painter, backPicture, layer);
            // Black at 0.18 keeps 82 percent of the brightness, so a channel of 200 becomes 164
            // and the back sets itself off from the pocket with the same picture.
            painter.fillRect(QRectF(QPointF(0, 0), layer), rgba(0, 0, 0, 0.18));
        } else {
            painter.fillRect(QRectF(QPointF(0, 0), layer), withAlpha(baseColor, 0.68));
        }
    });

    // The front pocket: the colour, then the material's layer over it.
    const QSizeF pocketSize(w, pocketHeight * h);
    const QImage pocket = maskedLayer(pocketSize, pixelRatio, [&](QPainter& painter, QSizeF layer) {
        // Lies under everything else and shows through wherever the picture is transparent.
        painter.fillRect(QRectF(QPointF(0, 0), layer), baseColor);
        if (custom) {
            if (!customPicture.isNull()) {
                drawFilling(painter, customPicture, layer);
            } else {
                // Without a picture, a light grey veil over the base colour takes its place.
                painter.fillRect(QRectF(QPointF(0, 0), layer), rgba(0.557, 0.557, 0.576, 0.2));
            }
            drawGradient(painter, layer, 0.18, 0.22);
        } else if (textureName) {
            drawFilling(painter, texture, layer);
            drawGradient(painter, layer, 0.12, 0.18);
            // Printed after the gradient, so the shading does not tint the stamp, label or
            // threads.
            drawDecoration(painter, layer, StickerMaterials::decoration(look.skin));
        } else {
            drawGradient(painter, layer, 0.24, 0.12);
        }
    });

    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(pixelRatio, pixelRatio);
    // Moved after the scale, so the margin counts in points and (0, 0) is the folder's own corner
    // from here on.
    painter.translate(margin, margin);
    // For a height of 100 the back runs from 22 to 98 and the pocket from 26 to 100, so 4 points
    // of the back show above the pocket.
    painter.drawImage(QRectF(QPointF(0, h - backSize.height() - backRaise * h), backSize), back);
    const QPointF pocketAt(0, h - pocketSize.height());
    // Has to come between the two panels: it darkens the back panel behind the pocket, and the
    // pocket then covers its middle.
    drawPocketShadow(painter, pocketAt, pocketSize, pixelRatio);
    painter.drawImage(QRectF(pocketAt, pocketSize), pocket);
    painter.end();
    // Set only after painting. A painter opened on an image that already has a ratio scales by it
    // itself, and together with the scale above, ratio 2 would draw everything four times as
    // large.
    canvas.setDevicePixelRatio(pixelRatio);
    return canvas;
}

} // namespace kivo::StudioFolderPainter

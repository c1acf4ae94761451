/*
 * Lays a cover over a tinted folder: a texture or the user's picture stretched over the rectangle,
 * a gradient over that, printed details on top, and last a cut with the folder's alpha.
 * coveredFolder makes the canvas and decides whether there is anything to dress; drawFolderSkin
 * does the painting. The skin name, in lower case, picks a row of a fixed table that names the
 * texture and the details. The details sit at fixed canvas coordinates and do not follow the
 * rectangle, so they line up when it covers the whole 512 × 512 canvas.
 */
#include "render/folder_skin.h"

#include "render/asset_catalogue.h"
#include "render/folder_icon.h"
#include "render/generic_folder_image.h"
#include "render/material_prints.h"
#include "render/painter_paths.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

#include <array>

namespace kivo::FolderStyling {
namespace {

enum class Details { none, carton, denim, leather };

struct Material {
    QString skin;
    QString texture;
    Details details;
};

const std::array<Material, 12>& materials() {
    // The size has to match the rows: a thirteenth does not compile until it is raised, and a row
    // too few leaves an empty name that an empty skin would match.
    static const std::array<Material, 12> table{{
        {u"kraft"_qs, u"TextureKraft"_qs, Details::none},
        {u"acrylic"_qs, u"TextureAcrylic"_qs, Details::none},
        {u"carton"_qs, u"TextureCarton"_qs, Details::carton},
        {u"hologram"_qs, u"TextureHologram"_qs, Details::none},
        {u"leather"_qs, u"TextureLeather"_qs, Details::leather},
        {u"denim"_qs, u"TextureDenim"_qs, Details::denim},
        {u"wood"_qs, u"TextureWood"_qs, Details::none},
        {u"galaxy"_qs, u"TextureGalaxy"_qs, Details::none},
        {u"marble"_qs, u"TextureMarble"_qs, Details::none},
        {u"metal"_qs, u"TextureMetal"_qs, Details::none},
        {u"jelly"_qs, u"TextureJelly"_qs, Details::none},
        {u"linen"_qs, u"TextureLinen"_qs, Details::none},
    }};
    return table;
}

// Expects a name already in lower case; the pointer leads into the static table and stays good,
// and null means no such material.
const Material* materialFor(const QString& lowered) {
    for (const Material& material : materials()) {
        if (material.skin == lowered) return &material;
    }
    return nullptr;
}

// The user's picture is decoded no larger than twice the canvas it is stretched over.
constexpr int customDecodeSide = 1024;

// Light from above, shade below: white fading to nothing half-way, then black. The user's own picture
// gets a little more of both than the textures, which carry some shading of their own.
struct SkinGradient {
    float light;
    float shade;
};
constexpr SkinGradient textureGradient{0.15f, 0.2f};
constexpr SkinGradient customGradient{0.18f, 0.22f};

void drawGradient(QPainter& painter, const QRectF& rect, SkinGradient alphas) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, alphas.light));
    // Qt blends the stops with premultiplied colours, so the white fades without turning grey on
    // its way to this transparent black: a quarter down, 0.15 has become 0.075.
    gradient.setColorAt(0.5, Qt::transparent);
    gradient.setColorAt(1, QColor::fromRgbF(0, 0, 0, alphas.shade));
    painter.fillRect(rect, gradient);
}

using namespace MaterialPrints;

// The icon's print, at the canvas's scale: a two-line stamp leaning clockwise at the lower right, a
// label of fifteen bars at the lower left, and the threads following a rounded rectangle over the
// folder's front.
const QColor stampRed = QColor::fromRgbF(0.85f, 0.12f, 0.12f, 0.9f);
const QColor stampInk = QColor::fromRgbF(0.85f, 0.12f, 0.12f, 0.92f);
const QPointF stampCentre(350, 362);
constexpr double stampLean = 0.12; // radians, clockwise
const QRectF labelRect(75, 334, 90, 48);
// These also choose the widths: shippingLabel makes a bar 3 wide where its left edge divides by 3,
// here 99 and 105, and 1.5 elsewhere, so moving a bar can change its width.
constexpr std::array<int, 15> barLefts{82, 86, 92, 95, 99, 105, 110, 113, 119, 125, 130, 134, 140, 145, 152};
constexpr double barTop = 342;
constexpr double barHeight = 26;
const QPointF expiryBottomLeft(95, 380);

Stamp cartonStamp() {
    // Laid out as ordinary text is: from the top left, words wrapped where a line is too long.
    return {
        .centre = stampCentre,
        .degrees = qRadiansToDegrees(stampLean),
        .origin = QPointF(),
        .frame = QRectF(-65, -26, 130, 52),
        .corner = 4,
        .line = 2.5,
        .frameInk = stampRed,
        .ink = stampInk,
        .texts = {{fragileText + u'\n' + handleWithCareText, monospacedFont(13, QFont::ExtraBold),
                   QRectF(-60, -22, 120, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap}},
    };
}

Label shippingLabel() {
    std::vector<QRectF> bars;
    for (const int left : barLefts) bars.emplace_back(left, barTop, left % 3 == 0 ? 3 : 1.5, barHeight);
    const QFont font = monospacedFont(8, QFont::Bold);
    // The text is measured so that its box can be placed by its bottom edge: a height of 10 would
    // put the top at 370, just under the bars, which end at 368.
    const QFontMetricsF metrics(font);
    const QSizeF box(metrics.horizontalAdvance(expiryText), metrics.height());
    return {
        .origin = QPointF(),
        .card = labelRect,
        .corner = 4,
        .paper = QColor::fromRgbF(1, 1, 1, 0.94f),
        .barInk = Qt::black,
        .bars = std::move(bars),
        .ink = Qt::black,
        .date = {expiryText, font, QRectF(QPointF(expiryBottomLeft.x(), expiryBottomLeft.y() - box.height()), box),
                 Qt::AlignLeft | Qt::AlignTop},
    };
}

// Shared by denim and leather; it ends at (448, 407), inside the front pocket. Denim's second seam
// runs 8 further in on every side.
const QRectF outerStitch(64, 192, 384, 215);

void drawDenimDetails(QPainter& painter) {
    drawStitch(painter, roundedRect(outerStitch, 18), {denimThread, 2.2, 6, 4});
    drawStitch(painter, roundedRect(QRectF(72, 200, 368, 199), 14), {denimThread, 2, 6, 4});
    painter.save();
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.5f), 1));
    painter.setBrush(rivetBrass);
    painter.drawEllipse(QRectF(82, 203, 14, 14));
    painter.restore();
}

void drawLeatherDetails(QPainter& painter) {
    drawStitch(painter, roundedRect(outerStitch, 18), {leatherThread, 2, 7, 5});
}

void drawDetails(QPainter& painter, Details details) {
    switch (details) {
    case Details::carton:
        drawStamp(painter, cartonStamp());
        drawLabel(painter, shippingLabel());
        break;
    case Details::denim:
        drawDenimDetails(painter);
        break;
    case Details::leather:
        drawLeatherDetails(painter);
        break;
    case Details::none:
        break;
    }
}

} // namespace

void drawFolderSkin(QPainter& painter, const QString& skin, const QRectF& rect, const QImage& base,
                    const std::optional<QByteArray>& customSkinData, const PictureDecoder& pictures) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // A caller's blend mode or opacity must not thin the cover, so both are set afresh here and
    // restored at the end.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);

    const QString lowered = skin.toLower();
    // "custom" has no row in the table, so when its picture cannot be read there is no material
    // either and nothing is painted.
    const Material* material = materialFor(lowered);
    const QImage custom = lowered == u"custom"_qs && customSkinData
                              ? pictures(*customSkinData, QSize(customDecodeSide, customDecodeSide))
                              : QImage();
    if (!custom.isNull()) {
        painter.drawImage(rect, custom);
        drawGradient(painter, rect, customGradient);
    } else if (material) {
        const QImage texture = AssetCatalogue::image(material->texture);
        // Without its texture the material is skipped whole, so no stamp or stitching lands on the
        // bare folder.
        if (!texture.isNull()) {
            painter.drawImage(rect, texture);
            drawGradient(painter, rect, textureGradient);
            drawDetails(painter, material->details);
        }
    }

    // Whatever was painted, only the folder's own shape keeps it.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(rect, base);
    painter.restore();
}

QImage coveredFolder(const QColor& color, const std::optional<QString>& skin,
                     const std::optional<QByteArray>& customSkinData, const PictureDecoder& pictures) {
    QImage canvas = tintedFolderBase(color);
    if (!skin || skin->isEmpty() || *skin == u"classic"_qs) return canvas;
    QPainter painter(&canvas);
    // The stock folder serves as the mask although the canvas was tinted from one of another
    // luminosity: the shift changes colours, not the outline, and this one is drawn once and kept.
    drawFolderSkin(painter, *skin, QRectF(0, 0, folderIconSide, folderIconSide), genericFolderImage(), customSkinData,
                   pictures);
    return canvas;
}

} // namespace kivo::FolderStyling

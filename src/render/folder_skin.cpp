#include "render/folder_skin.h"

#include "platform/thumbnails/thumbnail_reader.h"
#include "render/asset_catalogue.h"
#include "render/folder_icon.h"
#include "render/generic_folder_image.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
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
    gradient.setColorAt(0.5, Qt::transparent);
    gradient.setColorAt(1, QColor::fromRgbF(0, 0, 0, alphas.shade));
    painter.fillRect(rect, gradient);
}

// The system's monospaced face, with the colour emoji face behind it for the characters it lacks. The
// family is the one the system's choice really resolves to: a generic name such as "monospace" is
// passed over inside a family list, and the emoji face would then draw the digits too.
QFont monospacedFont(int pixelSize, QFont::Weight weight) {
    static const QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    QFont font;
    font.setFamilies({family, u"Noto Color Emoji"_qs});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A dashed pen: `drawn` and `gap` in canvas units, which QPen counts in line widths.
QPen stitchPen(const QColor& color, double width, double drawn, double gap) {
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({drawn / width, gap / width});
    pen.setDashOffset(0);
    return pen;
}

const QColor stampRed = QColor::fromRgbF(0.85f, 0.12f, 0.12f, 0.9f);
const QColor stampInk = QColor::fromRgbF(0.85f, 0.12f, 0.12f, 0.92f);
const QPointF stampCentre(350, 362);
constexpr double stampLean = 0.12; // radians, clockwise
const QRectF labelRect(75, 334, 90, 48);
constexpr std::array<int, 15> barLefts{82, 86, 92, 95, 99, 105, 110, 113, 119, 125, 130, 134, 140, 145, 152};
constexpr double barTop = 342;
constexpr double barHeight = 26;
const QPointF expiryBottomLeft(95, 380);

void drawCartonDetails(QPainter& painter) {
    painter.save();
    painter.translate(stampCentre);
    painter.rotate(qRadiansToDegrees(stampLean));
    painter.setPen(QPen(stampRed, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(QRectF(-65, -26, 130, 52), 4));
    painter.setPen(stampInk);
    painter.setFont(monospacedFont(13, QFont::ExtraBold));
    // Laid out as ordinary text is: from the top left, words wrapped where a line is too long.
    painter.drawText(QRectF(-60, -22, 120, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     u"FRAGILE 🍷\nHANDLE WITH CARE"_qs);
    painter.restore();

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.94f));
    painter.drawPath(roundedRect(labelRect, 4));
    painter.setBrush(Qt::black);
    for (const int left : barLefts) {
        painter.drawRect(QRectF(left, barTop, left % 3 == 0 ? 3 : 1.5, barHeight));
    }
    const QFont font = monospacedFont(8, QFont::Bold);
    const QFontMetricsF metrics(font);
    const QString expiry = u"EXP-2026"_qs;
    const QSizeF box(metrics.horizontalAdvance(expiry), metrics.height());
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(QPointF(expiryBottomLeft.x(), expiryBottomLeft.y() - box.height()), box),
                     Qt::AlignLeft | Qt::AlignTop, expiry);
    painter.restore();
}

const QColor denimThread = QColor::fromRgbF(0.96f, 0.72f, 0.22f, 0.92f);
const QRectF outerStitch(64, 192, 384, 215);

void drawDenimDetails(QPainter& painter) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(stitchPen(denimThread, 2.2, 6, 4));
    painter.drawPath(roundedRect(outerStitch, 18));
    painter.setPen(stitchPen(denimThread, 2, 6, 4));
    painter.drawPath(roundedRect(QRectF(72, 200, 368, 199), 14));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.5f), 1));
    painter.setBrush(QColor::fromRgbF(0.85f, 0.5f, 0.25f));
    painter.drawEllipse(QRectF(82, 203, 14, 14));
    painter.restore();
}

void drawLeatherDetails(QPainter& painter) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(stitchPen(QColor::fromRgbF(0.92f, 0.86f, 0.72f, 0.85f), 2, 7, 5));
    painter.drawPath(roundedRect(outerStitch, 18));
    painter.restore();
}

void drawDetails(QPainter& painter, Details details) {
    switch (details) {
    case Details::carton: drawCartonDetails(painter); break;
    case Details::denim: drawDenimDetails(painter); break;
    case Details::leather: drawLeatherDetails(painter); break;
    case Details::none: break;
    }
}

} // namespace

void drawFolderSkin(QPainter& painter, const QString& skin, const QRectF& rect, const QImage& base,
                    const std::optional<QByteArray>& customSkinData) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);

    const QString lowered = skin.toLower();
    const Material* material = materialFor(lowered);
    const QImage custom = lowered == u"custom"_qs && customSkinData
                              ? ThumbnailReader::decode(*customSkinData, QSize(customDecodeSide, customDecodeSide))
                              : QImage();
    if (!custom.isNull()) {
        painter.drawImage(rect, custom);
        drawGradient(painter, rect, customGradient);
    } else if (material) {
        const QImage texture = AssetCatalogue::image(material->texture);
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
                     const std::optional<QByteArray>& customSkinData) {
    QImage canvas = tintedFolderBase(color);
    if (!skin || skin->isEmpty() || *skin == u"classic"_qs) return canvas;
    QPainter painter(&canvas);
    drawFolderSkin(painter, *skin, QRectF(0, 0, folderIconSide, folderIconSide), genericFolderImage(),
                   customSkinData);
    return canvas;
}

} // namespace kivo::FolderStyling

/*
 * Paints a grid in which a column is one cover material and its rows show the bare texture, then
 * folders dressed in it. columns() names the skins and their textures; materialsSheet() breaks
 * that list into bands of seven and asks FolderStyling for the finished folders. The custom skin
 * has no library texture: sunset() supplies its picture, shown directly in the texture row and
 * passed on as PNG bytes for the folders. Row names are added in a last pass, once per band.
 */
#include "gallery_sheets.h"

#include "core/appearance/folder_colors.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_skin.h"
#include "render/folder_styling.h"
#include "render/texture_library.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <optional>
#include <vector>

namespace kivo::gallery {

namespace materials {

constexpr int iconSide = 180;
constexpr int padding = 16;
constexpr int rowLabelWidth = 120;
constexpr int headerHeight = 34;
// The step of the grid, 180 + 16 = 196; the padding is split into 8 pixels on either side of an
// icon.
constexpr int cellSide = iconSide + padding;
constexpr int columnsPerBand = 7;

const QColor page(0xF4, 0xF3, 0xF8);
const QColor tile(0xE6, 0xE4, 0xEE);
const QColor labelColour(0x2A, 0x29, 0x33);

struct Column {
    QString skin;
    // Empty where the texture library is not asked: `classic` leaves its swatch a bare tile,
    // `custom` shows the generated picture.
    std::optional<QString> texture;
};

// Built at the first call and kept from then on, so the returned reference stays valid. The order
// is the reading order on the sheet.
const std::vector<Column>& columns() {
    static const std::vector<Column> list{
        {u"classic"_qs, std::nullopt},           {u"kraft"_qs, u"TextureKraft"_qs},
        {u"acrylic"_qs, u"TextureAcrylic"_qs},   {u"carton"_qs, u"TextureCarton"_qs},
        {u"hologram"_qs, u"TextureHologram"_qs}, {u"leather"_qs, u"TextureLeather"_qs},
        {u"denim"_qs, u"TextureDenim"_qs},       {u"wood"_qs, u"TextureWood"_qs},
        {u"galaxy"_qs, u"TextureGalaxy"_qs},     {u"marble"_qs, u"TextureMarble"_qs},
        {u"metal"_qs, u"TextureMetal"_qs},       {u"jelly"_qs, u"TextureJelly"_qs},
        {u"linen"_qs, u"TextureLinen"_qs},       {u"custom"_qs, std::nullopt},
    };
    return list;
}

// The user's own cover, made in code: a wide sunset over hills, so that the squeeze to the square
// canvas shows.
QImage sunset() {
    const QSize size(900, 500);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs in image pixels, so the stop at 0.6 lies at y = 300.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x5B, 0x3F, 0xA8));
    sky.setColorAt(0.6, QColor(0xFF, 0x7E, 0x6B));
    sky.setColorAt(1, QColor(0xFF, 0xC8, 0x7A));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xE9, 0x8F));
    painter.drawEllipse(QPointF(450, 330), 120, 120);
    // The hills come after the sun and hide its lower part: at x = 450 their ridge is at y = 355,
    // while the sun reaches down to 450.
    painter.setBrush(QColor(0x3A, 0x2A, 0x6B));
    painter.drawPolygon(QPolygonF({QPointF(0, 500), QPointF(0, 330), QPointF(220, 250), QPointF(420, 370),
                                   QPointF(640, 260), QPointF(900, 360), QPointF(900, 500)}));
    return image;
}

void drawLabel(QPainter& painter, const QRectF& box, const QString& text, int flags) {
    painter.setPen(labelColour);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, flags, text);
}

// Both folder rows take this path, one with a colour name and one with a hexadecimal code.
// fromRgbF() reads components as fractions, 1.0 being full intensity.
QColor drawingColor(const QString& value) {
    const RgbColor rgb = FolderColors::drawingColor(value);
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

} // namespace materials

QImage materialsSheet() {
    using namespace materials;
    const QImage custom = sunset();
    // A failed encoding becomes an empty array, which the custom column still passes on; its
    // texture row does not depend on it, being drawn from `custom` itself.
    const QByteArray customBytes = FolderStyling::pngData(custom).value_or(QByteArray());
    const QStringList colours{u"mint"_qs, u"#795548"_qs};
    // Row 0 is the texture, so row r takes colour r - 1. A further colour needs an entry in both
    // lists.
    const QStringList rowNames{u"texture"_qs, colours[0], colours[1]};
    const std::vector<Column>& list = columns();
    // Rounds up: 14 materials give 20 / 7 = 2 bands, each 34 + 3 × 196 = 622 pixels high.
    const int bands = int((list.size() + columnsPerBand - 1) / columnsPerBand);
    const int bandHeight = headerHeight + int(rowNames.size()) * cellSide;

    QImage sheet(rowLabelWidth + columnsPerBand * cellSide + padding, bands * bandHeight + padding,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(page);
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (size_t index = 0; index < list.size(); ++index) {
        const Column& column = list[index];
        // Index 9, `marble`, falls in band 1 and column 2: left = 120 + 2 × 196 = 512, top = 622.
        const int band = int(index) / columnsPerBand;
        const double left = rowLabelWidth + double(int(index) % columnsPerBand) * cellSide;
        const double top = double(band) * bandHeight;
        drawLabel(painter, QRectF(left, top, cellSide, headerHeight), column.skin, Qt::AlignCenter);
        const std::optional<QByteArray> bytes = column.skin == u"custom"_qs ? std::optional(customBytes) : std::nullopt;
        for (int row = 0; row < rowNames.size(); ++row) {
            const QRectF cell(left + padding / 2.0, top + headerHeight + row * cellSide + padding / 2.0, iconSide,
                              iconSide);
            painter.fillRect(cell, tile);
            if (row == 0) {
                const QImage swatch =
                    column.texture ? TextureLibrary::image(*column.texture) : (bytes ? custom : QImage());
                // The picture is stretched to the square cell: 900 × 500 shrinks 5 times across
                // and about 2.8 times down, which turns the round sun into an oval 48 wide and 86
                // high. A null image leaves the tile bare.
                if (!swatch.isNull()) painter.drawImage(cell, swatch);
            } else {
                painter.drawImage(cell, FolderStyling::coveredFolder(drawingColor(colours[row - 1]), column.skin, bytes,
                                                                     ThumbnailReader::decodeForDrawing));
            }
        }
    }
    for (int band = 0; band < bands; ++band) {
        for (int row = 0; row < rowNames.size(); ++row) {
            drawLabel(
                painter,
                QRectF(padding, band * bandHeight + headerHeight + row * cellSide, rowLabelWidth - padding, iconSide),
                rowNames[row], Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return sheet;
}

} // namespace kivo::gallery

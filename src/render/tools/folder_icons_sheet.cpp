/*
 * Paints a contact sheet of folder icons: a row for each pairing of colour and symbol, a column
 * for each way of dressing the folder. The sheet function encodes two generated landscapes as PNG,
 * then walks the row table, resolves each colour and hands it to the icon generator four times
 * with growing decoration. The results land on tiles whose places all derive from the shared
 * layout constants, so the picture grows with the table.
 */
#include "gallery_sheets.h"

#include "core/appearance/folder_colors.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_icon.h"
#include "render/folder_styling.h"

#include <QLinearGradient>
#include <QPainter>

#include <optional>
#include <vector>

namespace kivo::gallery {

namespace folder_icons {

constexpr int iconSide = 200;
constexpr int padding = 20;
constexpr int rowLabelWidth = 150;
constexpr int headerHeight = 40;
// The step from one tile to the next, both across and down: 200 + 20 = 220 pixels.
constexpr int cellSide = iconSide + padding;

const QColor page(0xF4, 0xF3, 0xF8);
const QColor tile(0xE6, 0xE4, 0xEE);
const QColor labelColour(0x2A, 0x29, 0x33);

struct Row {
    // Empty stands for a folder without a colour; it still goes through drawingColor, and the row
    // label says so in words.
    std::optional<QString> color;
    QString symbol;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> list{
        {u"mint"_qs, u"star.fill"_qs},      {u"violet"_qs, u"heart.fill"_qs},     {u"peach"_qs, u"camera.fill"_qs},
        {u"pink"_qs, u"briefcase.fill"_qs}, {u"green"_qs, u"leaf.fill"_qs},       {u"sky"_qs, u"paintpalette.fill"_qs},
        {std::nullopt, u"music.note"_qs},   {u"#8E8E93"_qs, u"doc.text.fill"_qs}, {u"#FF9500"_qs, u"lightbulb.fill"_qs},
        {u"#2E7D32"_qs, u"leaf.fill"_qs},
    };
    return list;
}

// A small landscape made in code: sky, sun and hills, so that fitting and clipping show at a glance.
QByteArray landscape(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0xFF, 0x9A, 0x6B));
    sky.setColorAt(1, QColor(0xFF, 0xE0, 0x9E));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xF4, 0xC2));
    // Both radii come from the height, so the sun stays round whatever the proportions: at 640 ×
    // 400 it is centred on (448, 160) with radius 64.
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.4), size.height() * 0.16, size.height() * 0.16);
    painter.setBrush(QColor(0x3E, 0x7A, 0x5C));
    // The hills are ellipses centred below the bottom edge, so only their crowns show: at height
    // 400 this one is centred at 420 and peaks at 260.
    painter.drawEllipse(QPointF(size.width() * 0.25, size.height() * 1.05), size.width() * 0.5, size.height() * 0.4);
    painter.setBrush(QColor(0x2C, 0x5E, 0x48));
    painter.drawEllipse(QPointF(size.width() * 0.85, size.height() * 1.1), size.width() * 0.45, size.height() * 0.35);
    // Painting has to finish before the pixels are encoded.
    painter.end();
    // A failed encoding becomes an empty array, not an error.
    return FolderStyling::pngData(image).value_or(QByteArray());
}

void drawLabel(QPainter& painter, const QRectF& box, const QString& text, int flags) {
    painter.setPen(labelColour);
    QFont font = painter.font();
    // A size in pixels keeps the text in proportion to the pixel-based layout at any screen
    // resolution.
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, flags, text);
}

} // namespace folder_icons

QImage folderIconsSheet() {
    using namespace folder_icons;
    const QByteArray wide = landscape(QSize(640, 400));
    const QByteArray square = landscape(QSize(400, 400));
    const QStringList columns{u"plain"_qs, u"symbol"_qs, u"badge"_qs, u"full artwork"_qs};
    const std::vector<Row>& list = rows();

    // With four columns and ten rows this is 150 + 4 · 220 + 20 = 1050 by 40 + 10 · 220 + 20 =
    // 2260 pixels.
    QImage sheet(rowLabelWidth + int(columns.size()) * cellSide + padding,
                 headerHeight + int(list.size()) * cellSide + padding, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(page);
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (int column = 0; column < columns.size(); ++column) {
        drawLabel(painter, QRectF(rowLabelWidth + column * cellSide, 0, cellSide, headerHeight), columns[column],
                  Qt::AlignCenter);
    }
    for (size_t row = 0; row < list.size(); ++row) {
        const Row& entry = list[row];
        const RgbColor rgb = FolderColors::drawingColor(entry.color);
        const QColor color = QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
        const double top = headerHeight + double(row) * cellSide;
        drawLabel(painter, QRectF(padding, top, rowLabelWidth - padding, iconSide),
                  entry.color.value_or(u"(no colour)"_qs) + u'\n' + entry.symbol, Qt::AlignLeft | Qt::AlignVCenter);
        // The order must match the column headings, and the loop below counts the same four; a new
        // variant needs all three changed together.
        const QImage icons[] = {
            generateFolderIcon(color, std::nullopt, std::nullopt, ThumbnailReader::decodeForDrawing),
            generateFolderIcon(color, entry.symbol, std::nullopt, ThumbnailReader::decodeForDrawing),
            generateFolderIcon(color, entry.symbol, square, ThumbnailReader::decodeForDrawing),
            generateFolderIcon(color, entry.symbol, wide, ThumbnailReader::decodeForDrawing, true),
        };
        for (int column = 0; column < 4; ++column) {
            // Half the padding on each side centres the tile in its step: column 1 starts at 150 +
            // 220 + 10 = 380.
            const QRectF cell(rowLabelWidth + column * cellSide + padding / 2.0, top + padding / 2.0, iconSide,
                              iconSide);
            painter.fillRect(cell, tile);
            painter.drawImage(cell, icons[column]);
        }
    }
    return sheet;
}

} // namespace kivo::gallery

/*
 * Draws avatar outlines as flat vector shapes on a ruled grid, enlarged three times, so that their
 * extent and face position can be read off. entries() lists the shapes, outlinesSheet() gives each
 * a cell by its index, and drawEntry() works in two coordinate systems: grid units for what lies
 * inside the square, then pixels for the text below it. The restore() between the two halves
 * switches back.
 */
#include "gallery_sheets.h"

#include "render/mascot/bot_avatar_shapes.h"

#include <QPainter>
#include <QPainterPath>

#include <optional>
#include <vector>

namespace kivo::gallery {

namespace outlines {

constexpr int columns = 5;
constexpr double unit = 3;    // pixels per grid unit
// Has to equal 100 × unit, or the labels would no longer sit directly below the scaled grid.
constexpr int gridSize = 300; // the 100-unit grid
constexpr int padding = 24;
constexpr int labelHeight = 44;
constexpr int cellWidth = gridSize + 2 * padding;
constexpr int cellHeight = gridSize + padding + labelHeight;

const QColor page(0x24, 0x23, 0x2E);
const QColor gridBack(0x33, 0x32, 0x40);
const QColor gridLine(0x45, 0x44, 0x54);
const QColor gridCentre(0x5C, 0x5B, 0x70);
const QColor boxColour(0xFF, 0x5A, 0x4E);
const QColor labelColour(0xEE, 0xEC, 0xF4);

struct Entry {
    QString name;
    QPainterPath path;
    QColor fill;
    // The face centre in grid units; empty for parts layers, which get no cross.
    std::optional<QPointF> face;
};

QString number(double value) {
    return QString::number(value, 'f', 1);
}

void drawGrid(QPainter& painter) {
    painter.fillRect(QRectF(0, 0, 100, 100), gridBack);
    for (int i = 10; i < 100; i += 10) {
        // Width 0 makes a cosmetic pen, one pixel wide at whatever scale; width 1 would come out
        // three pixels thick.
        painter.setPen(QPen(i == 50 ? gridCentre : gridLine, 0));
        painter.drawLine(QLineF(i, 0, i, 100));
        painter.drawLine(QLineF(0, i, 100, i));
    }
}

void drawCross(QPainter& painter, QPointF at) {
    const double arm = 4;
    // White first and black on top leaves a light rim, so the cross shows on light and dark fills.
    // These widths do scale: 2.2 and 0.9 units become 6.6 and 2.7 pixels.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 2.2}, std::pair{QColor(Qt::black), 0.9}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at - QPointF(arm, 0), at + QPointF(arm, 0));
        painter.drawLine(at - QPointF(0, arm), at + QPointF(0, arm));
    }
}

void drawEntry(QPainter& painter, const Entry& entry) {
    painter.save();
    painter.translate(padding, padding);
    painter.scale(unit, unit);
    drawGrid(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(entry.fill);
    // The renderer fills with the non-zero rule; the parser sets it on every path it builds.
    painter.drawPath(entry.path);
    // boundingRect() follows the curves themselves, not their control points, so the dashed box
    // touches the shape.
    const QRectF box = entry.path.boundingRect();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(boxColour, 0, Qt::DashLine));
    painter.drawRect(box);
    if (entry.face) drawCross(painter, *entry.face);
    painter.restore();

    painter.setPen(labelColour);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    const QRectF label(padding, padding + gridSize + 6, gridSize, 20);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, entry.name);
    font.setBold(false);
    font.setPixelSize(13);
    painter.setFont(font);
    const QString extent = QStringLiteral("(%1, %2) – (%3, %4)")
                               .arg(number(box.left()), number(box.top()), number(box.right()), number(box.bottom()));
    painter.drawText(label.translated(0, 19), Qt::AlignLeft | Qt::AlignVCenter, extent);
}

std::vector<Entry> entries() {
    std::vector<Entry> list;
    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        const BotAvatarPreset& look = preset(type);
        list.push_back({json::rawValue(type), shape(type), look.color.color(), QPointF(look.faceX, look.faceY)});
    }
    // A type without a parts layer adds nothing here; the others reuse the colour of their type.
    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        if (const auto path = parts(type)) {
            list.push_back(
                {json::rawValue(type) + QStringLiteral(" parts"), *path, preset(type).color.color(), std::nullopt});
        }
    }
    return list;
}

} // namespace outlines

QImage outlinesSheet() {
    using namespace outlines;
    const std::vector<Entry> list = entries();
    // Rounds up: 20 entries give 24 / 5 = 4 rows, 21 give 5.
    const int rows = int(list.size() + columns - 1) / columns;
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(page);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < list.size(); ++i) {
        painter.save();
        // Entry 7 goes to column 2 of row 1, at (2 × 348, 368) = (696, 368).
        painter.translate(int(i % columns) * cellWidth, int(i / columns) * cellHeight);
        drawEntry(painter, list[i]);
        painter.restore();
    }
    return sheet;
}

} // namespace kivo::gallery

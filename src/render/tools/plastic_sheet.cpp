/*
 * Shows the plastic look by itself, calling drawPlasticCap() with a rig built here instead of
 * drawing a whole avatar frame. layers() supplies paths, colours and depths, columns() the left
 * edge of each cell, and rigFor() the geometry and light of one combination. plasticSheet() walks
 * sizes, lights and yaws in nested loops, first for the captions and then for each layer, with a
 * running index into the edges. These loops and those in columns() have to keep the same nesting,
 * or cells and captions would land in the wrong places.
 */
#include "gallery_sheets.h"
#include "render/mascot/bot_avatar_plastic.h"
#include "render/mascot/bot_avatar_shapes.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace kivo::gallery {

namespace plastic {

constexpr double yaws[] = {0, 35, 150};
constexpr double lights[] = {265, 45};
constexpr double devs[] = {128, 300}; // below and above the rim stroke's threshold
constexpr double pitch = 20;
constexpr int margin = 24;
constexpr int gap = 8;
constexpr int groupGap = 28;
constexpr int labelHeight = 24;
constexpr int headerHeight = 44;

// The drawing configuration's defaults.
constexpr double depth = 0.65;
constexpr BotAvatarMaterial material{0.35, 1.3, 1.55, 0.5};

const QColor page(0x24, 0x23, 0x2E);
const QColor cellColour(0x3A, 0x39, 0x48);
const QColor labelColour(0xEE, 0xEC, 0xF4);
const QColor captionColour(0xA8, 0xA6, 0xB8);

struct Layer {
    QString key;
    QPainterPath path;
    BotColor base;
    double halfDepth;
};

// An outline's half depth is 0.65 × 15 = 9.75, a parts layer's 3.9. The suffix gives a parts layer
// a key different from its outline's; the key is also the row's label.
std::vector<Layer> layers() {
    std::vector<Layer> list;
    for (const BotAvatarType type : allCases<BotAvatarType>())
        list.push_back({json::rawValue(type), shape(type), preset(type).color, depth * 15});
    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        if (const auto path = parts(type))
            list.push_back(
                {json::rawValue(type) + QStringLiteral(":parts"), *path, preset(type).color, depth * 15 * 0.4});
    }
    return list;
}

// Leaves a tenth of the size free on each side: 128 gives 153.6, rounded to 154, and 300 gives
// 360.
int cellSide(double dev) {
    return int(std::lround(dev * 1.2));
}

// The rig the frame drawing builds for a still avatar at rest turned by yaw and pitch, its grid
// centre on `centre`.
PlasticRig rigFor(double yawDegrees, double lightDegrees, double dev, QPointF centre, double halfDepth) {
    const double yaw = yawDegrees * std::numbers::pi / 180;
    const double tilt = pitch * std::numbers::pi / 180;
    // Keeps a cosine at least 0.22 away from zero without changing its sign, so that a layer seen
    // edge-on does not collapse: 90° would give 0.22, and 100° (-0.17) gives -0.22. The yaws
    // listed above lie outside that band and pass unchanged.
    const auto awayFromZero = [](double c) { return std::abs(c) < 0.22 ? (c < 0 ? -0.22 : 0.22) : c; };
    PlasticRig rig;
    rig.cy = awayFromZero(std::cos(yaw));
    rig.sy = std::sin(yaw);
    rig.cp = awayFromZero(std::cos(tilt));
    rig.sp = std::sin(tilt);
    // Uses the true cosines, not the limited ones. At yaw 150° it is -0.87 × 0.94 ≈ -0.81,
    // negative because the front is turned away.
    rig.facing = std::cos(yaw) * std::cos(tilt);
    rig.halfDepth = halfDepth;
    // A rim of 0 gives 1, a rim of 1 gives 0.9.
    rig.cap = 1 + (0.9 - 1) * material.rim;
    // The angle runs clockwise from the top, with y downwards: 45° gives (0.71, -0.71), the upper
    // right, and 265° about (-1.00, 0.09), the left and slightly below.
    rig.lx = std::sin(lightDegrees * std::numbers::pi / 180);
    rig.ly = -std::cos(lightDegrees * std::numbers::pi / 180);
    rig.dev = dev;
    // Qt applies the left factor first: grid units are scaled to pixels, then moved. The other way
    // round, the centre would be multiplied by dev / 100 too.
    rig.ctm = QTransform::fromScale(dev / 100, dev / 100) * QTransform::fromTranslate(centre.x(), centre.y());
    rig.still = true;
    return rig;
}

void drawText(QPainter& painter, const QRect& box, const QString& text, int pixelSize, bool bold,
              const QColor& colour) {
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Each cell's left edge, in the order devs × lights × yaws.
std::vector<int> columns() {
    std::vector<int> list;
    int x = margin;
    for (const double dev : devs) {
        for (size_t l = 0; l < std::size(lights); ++l) {
            for (size_t y = 0; y < std::size(yaws); ++y) {
                list.push_back(x);
                x += cellSide(dev) + gap;
            }
            x += gap;
        }
        x += groupGap;
    }
    // After the last cell, x has gone two gaps and a group gap too far: 3292 - 16 - 28 + 24 =
    // 3272. This extra element is no cell edge, so the list is one longer than the number of
    // columns.
    list.push_back(x - 2 * gap - groupGap + margin); // the sheet's width
    return list;
}

} // namespace plastic

QImage plasticSheet() {
    using namespace plastic;
    const std::vector<Layer> list = layers();
    const std::vector<int> lefts = columns();
    // The larger size sets the height, 24 + 360 + 8 = 392; the 154-pixel cells start at the same
    // top and leave space below.
    const int rowHeight = labelHeight + cellSide(devs[1]) + gap;
    QImage sheet(lefts.back(), 2 * margin + headerHeight + int(list.size()) * rowHeight,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(page);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    size_t column = 0;
    for (const double dev : devs) {
        // The comparison with 256 decides the caption's wording alone; the drawing gets its size
        // through the rig.
        drawText(painter, QRect(lefts[column], margin, 600, headerHeight / 2),
                 QStringLiteral("dev %1%2").arg(dev).arg(dev >= 256 ? QStringLiteral(", rim stroke") : QString()), 13,
                 true, captionColour);
        for (const double light : lights) {
            for (const double yaw : yaws) {
                drawText(painter, QRect(lefts[column], margin + headerHeight / 2, cellSide(dev), headerHeight / 2),
                         QStringLiteral("light %1° yaw %2°").arg(light).arg(yaw), 11, false, captionColour);
                ++column;
            }
        }
    }

    int top = margin + headerHeight;
    for (const Layer& layer : list) {
        drawText(painter, QRect(margin, top, 400, labelHeight), layer.key, 15, true, labelColour);
        column = 0;
        for (const double dev : devs) {
            const int side = cellSide(dev);
            for (const double light : lights) {
                for (const double yaw : yaws) {
                    const QRect cell(lefts[column++], top + labelHeight, side, side);
                    painter.fillRect(cell, cellColour);
                    // A new state per cell: each is an avatar's first frame.
                    const auto state = std::make_unique<PlasticState>();
                    // QRect::center() works in whole pixels and would shift the avatar: for a cell
                    // starting at 24 with side 154 it gives 100, QRectF gives 101.
                    const PlasticRig rig = rigFor(yaw, light, dev, QRectF(cell).center(), layer.halfDepth);
                    drawPlasticCap(painter, layer.path, layer.key, rig, *state, layer.base, material, true);
                    // The next cell and label are placed in sheet pixels, so no transform set
                    // while drawing the cap may remain.
                    painter.resetTransform();
                }
            }
        }
        top += rowHeight;
    }
    return sheet;
}

} // namespace kivo::gallery

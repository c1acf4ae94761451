/*
 * Bakes each avatar outline, and each parts layer that exists, at two resolutions and paints the
 * data of the bake as pictures. entries() gathers the paths with their depths, formsSheet() sizes
 * the sheet from that list and moves the painter's origin to one entry at a time, and drawEntry()
 * rasterizes the path, bakes the mask into a form and shows three images per resolution. The
 * captions are laid out separately in formsSheet(), so their horizontal steps have to stay equal
 * to those in drawEntry().
 */
#include "gallery_sheets.h"
#include "render/mascot/bot_avatar_form.h"
#include "render/mascot/bot_avatar_shapes.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace kivo::gallery {

namespace forms {

constexpr int tiers[] = {64, 128};
constexpr int panel = 128; // pixels per panel: a 64 form at 2 × 2 per texel, a 128 form at 1 × 1
constexpr int gap = 6;
constexpr int tierGap = 18;
constexpr int margin = 24;
constexpr int labelHeight = 26;
constexpr int headerHeight = 40;
constexpr int entriesPerLine = 2;
// Two tiers of three panels, with the tier gap in the middle: 2 × (384 + 12) + 18 = 810 pixels.
constexpr int entryWidth = 2 * (3 * panel + 2 * gap) + tierGap;
constexpr int entryHeight = labelHeight + panel + 22;
constexpr double halfDepth = 0.65 * 15; // the default depth setting

const QColor page(0x24, 0x23, 0x2E);
const QColor empty(0x33, 0x32, 0x40); // texels without surface
const QColor labelColour(0xEE, 0xEC, 0xF4);
const QColor captionColour(0xA8, 0xA6, 0xB8);

struct Entry {
    QString name;
    QPainterPath path;
    double halfDepth;
};

// Outlines come first and parts layers after them, so the name's suffix is what ties a parts layer
// to its type. A parts layer is baked thinner: 9.75 × 0.4 = 3.9 against 9.75 for an outline.
std::vector<Entry> entries() {
    std::vector<Entry> list;
    for (const BotAvatarType type : allCases<BotAvatarType>())
        list.push_back({json::rawValue(type), shape(type), halfDepth});
    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        if (const auto path = parts(type))
            list.push_back({json::rawValue(type) + QStringLiteral(":parts"), *path, halfDepth * 0.4});
    }
    return list;
}

// The mask has to hold N × N bytes, row after row. Coverage goes unchanged into all three
// channels, so 0 is black and 255 white.
QImage maskImage(const std::vector<uint8_t>& mask, int N) {
    QImage image(N, N, QImage::Format_RGB32);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int v = mask[size_t(y * N + x)];
            image.setPixel(x, y, qRgb(v, v, v));
        }
    }
    return image;
}

// x → red, y → green (both from -1 at 0 to +1 at 255, y downwards), and the facing part z → blue,
// as normal maps are usually shown: a dome facing the viewer is lavender in the middle.
QImage normalImage(const BotAvatarForm& form) {
    const int N = form.N;
    QImage image(N, N, QImage::Format_RGB32);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const size_t i = size_t(y * N + x);
            // An occlusion code of 0 marks a texel without surface; its normal is not read.
            if (form.ao[i] == 0) {
                image.setPixel(x, y, empty.rgb());
                continue;
            }
            // The normal is stored as a position in a square table: i00 gives the whole cell
            // (column by remainder, row by division), wx and wy the fraction in 255ths. Column 31
            // with wx 128 gives fx ≈ 31.5, thus nx ≈ 0 and a red of 128.
            const double fx = form.i00[i] % MATCAP_M + form.wx[i] / 255.0;
            const double fy = form.i00[i] / MATCAP_M + form.wy[i] / 255.0;
            const double nx = fx / 31.5 - 1;
            const double ny = fy / 31.5 - 1;
            // Positions outside the unit circle, such as the table's corners, would put a negative
            // number under the root; they get z = 0 instead of NaN.
            const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            image.setPixel(
                x, y,
                qRgb(int(std::lround(fx / 63 * 255)), int(std::lround(fy / 63 * 255)), int(std::lround(nz * 255))));
        }
    }
    return image;
}

QImage occlusionImage(const BotAvatarForm& form) {
    const int N = form.N;
    QImage image(N, N, QImage::Format_RGB32);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int v = form.ao[size_t(y * N + x)];
            image.setPixel(x, y, v == 0 ? empty.rgb() : qRgb(v, v, v));
        }
    }
    return image;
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

void drawEntry(QPainter& painter, const Entry& entry) {
    drawText(painter, QRect(0, 0, entryWidth, labelHeight), entry.name, 15, true, labelColour);
    int x = 0;
    for (const int N : tiers) {
        const std::vector<uint8_t> mask = rasterizeBotAvatarOutline(entry.path, N);
        const BotAvatarFormPointer form = bakeBotAvatarForm(mask, N, entry.halfDepth);
        const QImage images[] = {maskImage(mask, N), normalImage(*form), occlusionImage(*form)};
        for (const QImage& image : images) {
            painter.drawImage(QRect(x, labelHeight, panel, panel), image); // nearest texel: the texels show
            x += panel + gap;
        }
        // The last panel has already added a gap. Taking it back leaves 18 pixels between the
        // tiers: the second one starts at 402 + 12 = 414.
        x += tierGap - gap;
    }
}

} // namespace forms

QImage formsSheet() {
    using namespace forms;
    const std::vector<Entry> list = entries();
    // Rounds up, so that an odd last entry still gets a line: 5 entries give 6 / 2 = 3.
    const int lines = int(list.size() + entriesPerLine - 1) / entriesPerLine;
    const int width = 2 * margin + entriesPerLine * entryWidth + (entriesPerLine - 1) * margin;
    QImage sheet(width, 2 * margin + headerHeight + lines * entryHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(page);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Has to keep the order of the images in drawEntry().
    const QString captions[] = {QStringLiteral("mask"), QStringLiteral("normal: x red, y green"),
                                QStringLiteral("occlusion")};
    for (int e = 0; e < entriesPerLine; ++e) {
        int x = margin + e * (entryWidth + margin);
        for (const int N : tiers) {
            drawText(painter, QRect(x, margin, 3 * panel, headerHeight / 2), QStringLiteral("%1 × %1 texels").arg(N),
                     12, true, captionColour);
            for (const QString& caption : captions) {
                drawText(painter, QRect(x, margin + headerHeight / 2, panel + gap, headerHeight / 2), caption, 11,
                         false, captionColour);
                x += panel + gap;
            }
            x += tierGap - gap;
        }
    }
    for (size_t i = 0; i < list.size(); ++i) {
        painter.save();
        painter.translate(margin + int(i % entriesPerLine) * (entryWidth + margin),
                          margin + headerHeight + int(i / entriesPerLine) * entryHeight);
        drawEntry(painter, list[i]);
        painter.restore();
    }
    return sheet;
}

} // namespace kivo::gallery

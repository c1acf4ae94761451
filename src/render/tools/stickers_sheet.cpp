/*
 * Renders a sheet of sample folders carrying stickers, for looking at the sticker drawing by eye.
 * Small builders turn positions and content into sticker records, tiles() groups those records
 * into captioned scenes with a folder colour, and stickersSheet() lays the scenes out in a grid
 * and has FolderStyling render each one. Ordinary content sits beside absent, empty and unknown
 * values, which the builders pass on unchanged, so that the renderer's own handling of them shows
 * in the picture.
 */
#include "gallery_sheets.h"

#include "core/appearance/folder_colors.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"
#include "render/sample_pictures.h"
#include "render/sticker_composition.h"

#include <QPainter>

#include <vector>

namespace kivo::gallery {

namespace stickers {

constexpr int iconSide = 512;
constexpr int padding = 20;
constexpr int headerHeight = 36;
constexpr int columns = 3;

const QColor page(0xF4, 0xF3, 0xF8);
const QColor labelColour(0x2A, 0x29, 0x33);

// The other builders start from this, so placement is set in one place and any field a builder
// does not name keeps the default of FolderStickerItem.
FolderStickerItem at(double x, double y, double rotation = 0, double scale = 1) {
    FolderStickerItem sticker;
    sticker.x = x;
    sticker.y = y;
    sticker.rotation = rotation;
    sticker.scale = scale;
    return sticker;
}

// Leaves stickerKind at its default, as badge() and picture() do; those three differ only in which
// content fields they fill.
FolderStickerItem emoji(const QString& text, double x, double y, bool border, double rotation = 0, double scale = 1) {
    FolderStickerItem sticker = at(x, y, rotation, scale);
    sticker.emoji = text;
    sticker.hasWhiteBorder = border;
    return sticker;
}

// An absent colour stays absent here, as in the "NO COLOUR" sample, so the choice of a colour
// falls to the renderer.
FolderStickerItem badge(const QString& text, const std::optional<QString>& color, double x, double y, bool border,
                        double rotation = 0, double scale = 1) {
    FolderStickerItem sticker = at(x, y, rotation, scale);
    sticker.badgeText = text;
    sticker.badgeColor = color;
    sticker.hasWhiteBorder = border;
    return sticker;
}

// The bytes go in undecoded; stickersSheet() passes the renderer a decoding function along with
// the stickers.
FolderStickerItem picture(const QByteArray& bytes, double x, double y, bool border, double rotation = 0,
                          double scale = 1) {
    FolderStickerItem sticker = at(x, y, rotation, scale);
    sticker.customImageData = bytes;
    sticker.hasWhiteBorder = border;
    return sticker;
}

// Fills the same text and colour fields as badge(), so stickerKind is what tells the two apart.
// Absent text and empty text are different inputs, and tiles() has a sample of both.
FolderStickerItem label(const std::optional<QString>& text, const std::optional<QString>& color, double x, double y,
                        double rotation = 0, double scale = 1) {
    FolderStickerItem sticker = at(x, y, rotation, scale);
    sticker.stickerKind = u"dymo"_qs;
    sticker.badgeText = text;
    sticker.badgeColor = color;
    return sticker;
}

// The tape's text travels in badgeText. The pattern name is not checked, so "velvet" reaches the
// renderer as it stands.
FolderStickerItem washi(const std::optional<QString>& pattern, const std::optional<QString>& text, double x, double y,
                        double rotation = 0, double scale = 1) {
    FolderStickerItem sticker = at(x, y, rotation, scale);
    sticker.stickerKind = u"washi"_qs;
    sticker.washiPattern = pattern;
    sticker.badgeText = text;
    return sticker;
}

// The photo shares customImageData with picture(). Photo, caption and clip can each be absent
// independently of the others.
FolderStickerItem polaroid(const std::optional<QByteArray>& photo, const std::optional<QString>& caption,
                           const std::optional<QString>& clip, double x, double y, double rotation = 0,
                           double scale = 1) {
    FolderStickerItem sticker = at(x, y, rotation, scale);
    sticker.stickerKind = u"polaroid"_qs;
    sticker.customImageData = photo;
    sticker.polaroidCaption = caption;
    sticker.polaroidClip = clip;
    return sticker;
}

FolderStickerItem buddy(const std::optional<QString>& id, double x, double y, bool border, double rotation = 0,
                        double scale = 1) {
    FolderStickerItem sticker = at(x, y, rotation, scale);
    sticker.stickerKind = u"buddy"_qs;
    sticker.buddyID = id;
    sticker.hasWhiteBorder = border;
    return sticker;
}

// One cell of the sheet. The colour is a name such as "sky", turned into a QColor by
// drawingColor() only when the cell is drawn.
struct Tile {
    QString title;
    QString color;
    std::vector<FolderStickerItem> stickers;
};

// The order here is the order on the sheet, filled row by row: with three columns, the fourth tile
// opens the second row. A new tile needs no other change, since stickersSheet() works out the rows
// from the count.
std::vector<Tile> tiles() {
    const QByteArray photo = SamplePictures::landscape();
    const QByteArray heart = SamplePictures::heart();
    return {
        {u"emoji, badges, pictures: bordered left, plain right"_qs,
         u"sky"_qs,
         {emoji(u"😎"_qs, -110, -40, true), emoji(u"😎"_qs, 0, -40, false), picture(heart, 110, -40, true),
          badge(u"WIP"_qs, u"#FF9500"_qs, -90, 70, true), badge(u"NO COLOUR"_qs, std::nullopt, 70, 70, false),
          picture(heart, 150, 150, false, 0, 0.5)}},
        {u"the same at 20° and ×1.5"_qs,
         u"sky"_qs,
         {emoji(u"😎"_qs, -100, -40, true, 20, 1.5), picture(heart, 100, -40, true, 20, 1.5),
          badge(u"WIP"_qs, u"#FF9500"_qs, -20, 110, true, 20, 1.5)}},
        {u"labels: default, lower case, colours, empty"_qs,
         u"mint"_qs,
         {label(std::nullopt, std::nullopt, -80, -70), label(u"draft v2"_qs, u"#B71C1C"_qs, 80, -70),
          label(u"navy"_qs, u"#0D47A1"_qs, -60, 20, 20, 1.5), label(u""_qs, u"#8D6E63"_qs, 120, 100),
          label(u"TOP SECRET"_qs, u"#1B5E20"_qs, -60, 130)}},
        {u"washi: grid, caution, floral, rainbow, dots, kraft; unknown at 20° ×1.5"_qs,
         u"peach"_qs,
         {washi(std::nullopt, u"POST 15"_qs, -90, -90), washi(u"caution"_qs, u"DO NOT TOUCH"_qs, 90, -90),
          washi(u"floral"_qs, u"CUTE"_qs, -90, -30), washi(u"rainbow"_qs, u"HAPPY"_qs, 90, -30),
          washi(u"dots"_qs, u"DRAFT"_qs, -90, 30), washi(u"kraft"_qs, u"STUDIO"_qs, 90, 30),
          washi(u"velvet"_qs, std::nullopt, 0, 120, 20, 1.5)}},
        {u"polaroids: paperclip, pin, tape, staple (none)"_qs,
         u"violet"_qs,
         {polaroid(photo, u"Đà Lạt 2024"_qs, std::nullopt, -110, -60, -8, 0.85),
          polaroid(std::nullopt, u"chưa có ảnh"_qs, u"pin"_qs, 110, -60, 6, 0.85),
          polaroid(photo, u"a caption far too long for the frame"_qs, u"tape"_qs, -110, 120, 20, 0.85),
          polaroid(photo, std::nullopt, u"staple"_qs, 110, 120, 0, 0.85)}},
        {u"buddies: kivo, sleepy, alien, cat, ghost, pebble, emoji fallback"_qs,
         u"pink"_qs,
         {buddy(std::nullopt, -130, -80, true), buddy(u"kivo_sleepy"_qs, 0, -80, true),
          buddy(u"bot_alien"_qs, 130, -80, false), buddy(u"bot_cat"_qs, -130, 40, true),
          buddy(u"bot_ghost"_qs, 0, 40, true, 20, 1.5), buddy(u"bot_pebble"_qs, 130, 40, true),
          [] {
              // buddy() takes no emoji, so this sample adds one afterwards, giving the renderer
              // both an id and an emoji. The lambda is there because an initializer list takes
              // expressions, not statements.
              FolderStickerItem fallback = buddy(u"companion_fox"_qs, 0, 150, true);
              fallback.emoji = u"🦊"_qs;
              return fallback;
          }()}},
    };
}

void drawLabel(QPainter& painter, const QRectF& box, const QString& text) {
    painter.setPen(labelColour);
    QFont font = painter.font();
    // Pixels rather than points, so the caption keeps its proportion to the header height whatever
    // the resolution of the paint device.
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

QColor drawingColor(const QString& value) {
    const RgbColor rgb = FolderColors::drawingColor(value);
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

} // namespace stickers

QImage stickersSheet() {
    using namespace stickers;
    const std::vector<Tile> list = tiles();
    // Rounds up, so a partly filled last row still gets its space: 6 tiles give (6 + 2) / 3 = 2
    // rows, and 7 would give 3.
    const int rows = int((list.size() + columns - 1) / columns);
    const int cellWidth = iconSide + padding;
    const int cellHeight = headerHeight + iconSide + padding;
    // Each cell carries its padding on the right and below, so one more padding makes up the
    // opposite margins. Six tiles give 3 × 532 + 20 = 1616 by 2 × 568 + 20 = 1156 pixels.
    QImage sheet(columns * cellWidth + padding, rows * cellHeight + padding, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the fill must come before any drawing.
    sheet.fill(page);
    QPainter painter(&sheet);
    for (size_t index = 0; index < list.size(); ++index) {
        const Tile& tile = list[index];
        const double left = padding + double(int(index) % columns) * cellWidth;
        // The division has to stay in integers to give a whole row. Index 4 lands in column 1, row
        // 1: left is 20 + 532 = 552 and top is 10 + 568 = 578.
        const double top = padding / 2.0 + double(int(index) / columns) * cellHeight;
        drawLabel(painter, QRectF(left, top, iconSide, headerHeight), tile.title);
        // The picture is drawn at its own size, not scaled to the cell. iconSide only reserves
        // room for it, so the two have to agree or neighbouring cells overlap.
        painter.drawImage(QPointF(left, top + headerHeight),
                          FolderStyling::generateStickeredFolder(drawingColor(tile.color), tile.stickers, u"kraft"_qs,
                                                                 std::nullopt, ThumbnailReader::decodeForDrawing));
    }
    return sheet;
}

} // namespace kivo::gallery

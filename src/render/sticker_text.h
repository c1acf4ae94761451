#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// Texts on stickers: the faces they are set in, their measured boxes, and drawing them into a box.
// Emoji come in colour from "Noto Color Emoji". A text of emoji alone is set in that face first, so
// that a sans with black emoji glyphs of its own (DejaVu Sans has some) never draws them, and is
// measured with it; any other text is set in its own face with the emoji face last, for the emoji
// among its letters.
namespace kivo::StickerText {

// Whether `text` is emoji and nothing else: pictographs, flags, skin tones, keycaps, with their
// joiners and variation selectors. Letters, digits (outside a keycap) and spaces make it a plain text.
bool isEmojiOnly(const QString& text);

// The desktop's sans at `pixelSize` pixels and `weight`, arranged for `text` as above.
QFont systemFont(const QString& text, int pixelSize, QFont::Weight weight = QFont::Normal);

// The desktop's monospaced face, arranged for `text` as above.
QFont monospacedFont(const QString& text, int pixelSize, QFont::Weight weight = QFont::Normal);

// The rounded design (Comfortaa, else Quicksand, else the sans), arranged for `text` as above.
QFont roundedFont(const QString& text, int pixelSize, QFont::Weight weight = QFont::Normal);

// The desktop's serif face, arranged for `text` as above.
QFont serifFont(const QString& text, int pixelSize, QFont::Weight weight = QFont::Normal);

// The box `text` takes in `font`: the advance of its widest line by the height of its lines.
QSizeF measure(const QString& text, const QFont& font);

// Draws `text` in `font` and `color` with its box's top left corner at that of `box`.
void draw(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color);

// Where a text drawn in `box` may leave ink: glyphs overhang their advance box a little, emoji more.
QRectF inkBounds(const QRectF& box);

} // namespace kivo::StickerText

/*
 * Picks the font for a sticker's text, measures the text and draws it. The public font calls
 * differ in the family they start from and share one step that orders that family and the emoji
 * family by what the text holds. Desktop families are looked up on first use and kept until the
 * program ends, so the first call needs a running QGuiApplication and a later change of desktop
 * font is not seen. Measure and draw a text with the same font, or its box will not fit.
 */
#include "render/sticker_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <unicode/uchar.h>

namespace kivo::StickerText {
namespace {

const QString emojiFamily = u"Noto Color Emoji"_qs;

// The families the desktop's choices really resolve to: a generic name such as "Sans Serif" or
// "monospace" is passed over inside a family list, and the next family would then draw every glyph.
const QString& desktopSans() {
    static const QString family = QFontInfo(QGuiApplication::font()).family();
    return family;
}

const QString& desktopMonospace() {
    static const QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    return family;
}

// The rounded design: Comfortaa, else Quicksand, else the sans.
const QString& desktopRounded() {
    static const QString family = [] {
        for (const QString& candidate : {u"Comfortaa"_qs, u"Quicksand"_qs}) {
            if (QFontDatabase::hasFamily(candidate)) return candidate;
        }
        return desktopSans();
    }();
    return family;
}

const QString& desktopSerif() {
    static const QString family = [] {
        // The generic name and the hint only ask for a serif; QFontInfo then tells which installed
        // family the match gave, and that name can stand in a family list.
        QFont serif(u"serif"_qs);
        serif.setStyleHint(QFont::Serif);
        return QFontInfo(serif).family();
    }();
    return family;
}

QFont arranged(const QString& family, const QString& text, int pixelSize, QFont::Weight weight) {
    QFont font;
    // Qt takes each glyph from the first listed family that has it, so the order decides who draws
    // a character both families hold.
    font.setFamilies(isEmojiOnly(text) ? QStringList{emojiFamily, family} : QStringList{family, emojiFamily});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

bool has(char32_t c, UProperty property) {
    return u_hasBinaryProperty(UChar32(c), property) != 0;
}

// The extended pictographs leave out the regional indicators that pair into flags and the skin
// tone modifiers, so both are asked for separately.
bool isPictograph(char32_t c) {
    return has(c, UCHAR_EXTENDED_PICTOGRAPHIC) || has(c, UCHAR_REGIONAL_INDICATOR) || has(c, UCHAR_EMOJI_MODIFIER);
}

// The invisible parts of an emoji sequence: the joiner, the variation selectors, the keycap and the
// tag characters of subdivision flags.
bool isJoiningMark(char32_t c) {
    return c == 0x200D || c == 0xFE0E || c == 0xFE0F || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

bool isKeycapBase(char32_t c) {
    return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
}

} // namespace

bool isEmojiOnly(const QString& text) {
    // Whole code points are needed here, as most emoji take two UTF-16 units in a QString.
    const QList<uint> points = text.toUcs4();
    bool pictograph = false;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (isPictograph(c)) {
            pictograph = true;
        } else if (isKeycapBase(c) && i + 1 < points.size() && (points[i + 1] == 0xFE0F || points[i + 1] == 0x20E3)) {
            // A digit counts only by what follows it: 1, U+FE0F, U+20E3 passes, the last two as
            // joining marks, while "12" fails at its first digit.
            pictograph = true;
        } else if (!isJoiningMark(c)) {
            return false;
        }
    }
    // Still false for an empty text or one made of joining marks alone.
    return pictograph;
}

QFont systemFont(const QString& text, int pixelSize, QFont::Weight weight) {
    return arranged(desktopSans(), text, pixelSize, weight);
}

QFont monospacedFont(const QString& text, int pixelSize, QFont::Weight weight) {
    QFont font = arranged(desktopMonospace(), text, pixelSize, weight);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont roundedFont(const QString& text, int pixelSize, QFont::Weight weight) {
    return arranged(desktopRounded(), text, pixelSize, weight);
}

QFont serifFont(const QString& text, int pixelSize, QFont::Weight weight) {
    return arranged(desktopSerif(), text, pixelSize, weight);
}

QSizeF measure(const QString& text, const QFont& font) {
    return QFontMetricsF(font).size(0, text);
}

void draw(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

QRectF inkBounds(const QRectF& box) {
    // A box 40 high gets 22 on every side.
    const double room = box.height() / 2 + 2;
    return box.adjusted(-room, -room, room, room);
}

} // namespace kivo::StickerText

#include "render/sticker_text.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <vector>

using namespace kivo;

TEST(StickerText, EmojiAloneAreToldFromMixedTexts) {
    struct Case {
        QString text;
        bool emojiOnly;
    };
    const std::vector<Case> cases{
        {u"😂"_qs, true},
        {u"🐱"_qs, true},
        {u"☁️"_qs, true}, // a pictograph with its variation selector
        {u"⭐"_qs, true},
        {u"👩🏽‍💻"_qs, true}, // skin tone and joiner
        {u"🇻🇳"_qs, true},              // a flag
        {u"1️⃣"_qs, true},         // a keycap
        {u"🔥🔥"_qs, true},
        {QString(), false},
        {u"A"_qs, false},
        {u"1"_qs, false}, // a digit outside a keycap
        {u"🔥 HOT"_qs, false},
        {u"🔥 🔥"_qs, false},          // a space is a letter of a text
        {u"\u200D\uFE0F"_qs, false}, // joiners alone draw nothing
        {u"Đà Lạt"_qs, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StickerText::isEmojiOnly(c.text), c.emojiOnly) << qPrintable(c.text);
    }
}

// A sans with black glyphs of its own for some emoji (DejaVu Sans has 😂 and 🐱) must not come first
// for an emoji text, or the sticker would be drawn in black.
TEST(StickerText, EmojiAreSetInTheColourFaceFirstAndOtherTextsLast) {
    const QFont emoji = StickerText::systemFont(u"🐱"_qs, 76);
    ASSERT_FALSE(emoji.families().isEmpty());
    EXPECT_EQ(emoji.families().first(), u"Noto Color Emoji"_qs);
    EXPECT_EQ(StickerText::measure(u"🐱"_qs, emoji).height(), 76) << "measured with the emoji face";

    for (const QFont& mixed :
         {StickerText::systemFont(u"🔥 HOT"_qs, 22), StickerText::monospacedFont(u"LABEL"_qs, 22)}) {
        EXPECT_EQ(mixed.families().last(), u"Noto Color Emoji"_qs);
        EXPECT_NE(QFontInfo(mixed).family(), u"Noto Color Emoji"_qs);
    }
    // Monospaced as drawn: fontconfig leaves some monospaced families (Noto Sans Mono) unmarked, so the
    // glyphs' advances are what tell.
    const QFontMetricsF mono(StickerText::monospacedFont(u"LABEL"_qs, 22, QFont::ExtraBold));
    EXPECT_EQ(mono.horizontalAdvance(u"iiii"_qs), mono.horizontalAdvance(u"MMMM"_qs));
}

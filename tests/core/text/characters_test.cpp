/*
 * Checks cutting a text by the characters a reader sees, and showing a file name on a single line.
 */
#include "core/text/characters.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(Characters, CutsAfterWholeUserPerceivedCharacters) {
    struct Case {
        QString text;
        int count;
        QString expected;
    };
    // Three emoji joined by two zero-width joiners take 8 UTF-16 units but count as one character.
    // A cut by units would split the family.
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const Case cases[] = {
        {"PSDPSDPSD", 8, "PSDPSDPS"},
        {"PSD", 8, "PSD"},
        {"", 8, ""},
        {"abc", 0, ""},
        {QString::fromUtf16(u"e\u0302\u0323abc"), 1, QString::fromUtf16(u"e\u0302\u0323")},
        {family + "x", 1, family},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstCharacters(c.text, c.count), c.expected) << c.text.toStdString();
    }
}

TEST(Characters, ANameShowsOnOneLineWithEveryCharacter) {
    // Characters are replaced one for one, so CR LF gives two marks. Line breaks, including the
    // Unicode ones, become ⏎, while other control characters apart from the tab become the
    // replacement character.
    const std::pair<QString, QString> cases[] = {
        {"launch party.png", "launch party.png"},
        {"", ""},
        {"launch\nparty.png", "launch⏎party.png"},
        {"launch\r\nparty.png", "launch⏎⏎party.png"},
        {"\nlaunch\n", "⏎launch⏎"},
        {QString::fromUtf16(u"a\u000Bb\u000Cc\u0085d\u2028e\u2029f.txt"), "a⏎b⏎c⏎d⏎e⏎f.txt"},
        {QString::fromUtf16(u"bell\u0007 del\u007F c1\u009B.txt"), "bell� del� c1�.txt"},
        // A tab shows as a gap; letters, emoji and marks are left as they are.
        {"a\tb.txt", "a\tb.txt"},
        {QString::fromUtf16(u"🎉 Tết\u0301 \u00A0x.png"), QString::fromUtf16(u"🎉 Tết\u0301 \u00A0x.png")},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(oneLine(name), shown) << name.toStdString();
    }
}

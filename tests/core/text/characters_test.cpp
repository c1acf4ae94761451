#include "core/text/characters.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(Characters, CutsAfterWholeUserPerceivedCharacters) {
    struct Case {
        QString text;
        int count;
        QString expected;
    };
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

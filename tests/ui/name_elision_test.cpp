#include "ui/support/name_elision.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace kivo;

// A name that holds a line break is shown on its line whole, the break as "⏎", and one too long for
// its room is cut in its middle as any other: never at the break.
TEST(NameElision, ALineBreakInANameShowsAndNeverCuts) {
    const QFont font;
    const QString name = QStringLiteral("launch\nparty 2026 final.png");
    const QString shown = QStringLiteral("launch⏎party 2026 final.png");
    const double whole = QFontMetricsF(font).horizontalAdvance(shown);
    EXPECT_EQ(NameElision::elide(name, font, whole + 1), shown);
    EXPECT_EQ(NameElision::elide(name, font, 0), shown) << "without room yet";
    const QString cut = NameElision::elide(name, font, whole * 0.6);
    EXPECT_FALSE(cut.contains(u'\n')) << cut.toStdString();
    EXPECT_TRUE(cut.startsWith(u"launch"_qs)) << cut.toStdString();
    EXPECT_TRUE(cut.contains(u'…') && cut.endsWith(u".png"_qs)) << cut.toStdString();
    EXPECT_EQ(NameElision::elide(name, font, whole / 2, 2), shown) << "two lines hold it";
}

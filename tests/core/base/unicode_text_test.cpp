/*
 * Checks the text helpers against fixed strings: ordering by code point, a 64-bit key for that
 * ordering, folding, prefix matching and grapheme clusters. Two tests hold one function against
 * another: the keys against codePointLess, and fold against stripDiacritics followed by case
 * folding. The last ones cover plain-text comparison and sorting, where composed and decomposed
 * spellings count as the same text.
 */
#include "core/base/unicode_text.h"

#include <gtest/gtest.h>

using namespace kivo;

// In UTF-16 the emoji is the surrogate pair D83D DE00, so comparing raw units would put it before
// U+E000. As a code point it is U+1F600 and comes after.
TEST(UnicodeText, CodePointOrderPutsAstralLettersAfterTheBasicPlane) {
    const QString privateUse = QString(QChar(0xE000));
    const QString emoji = u"😀"_qs;
    EXPECT_TRUE(UnicodeText::codePointLess(privateUse, emoji));
    EXPECT_FALSE(UnicodeText::codePointLess(emoji, privateUse));
    EXPECT_TRUE(UnicodeText::codePointLess(u"do"_qs, u"dô"_qs));
    EXPECT_TRUE(UnicodeText::codePointLess(u"a"_qs, u"ab"_qs));
    // The same after a long shared beginning, the difference at each place of a group of four units.
    const QString folder = u"/home/an/Dự án/"_qs;
    // Each extra x moves the first difference one unit on, so four rounds reach every position
    // modulo four whatever the length of the folder.
    for (int at = 0; at < 4; ++at) {
        const QString before = folder + QString(at, u'x');
        // The smaller text is the longer one here, so comparing lengths cannot give the right
        // answer by luck.
        EXPECT_TRUE(UnicodeText::codePointLess(before + privateUse + u"zzzz"_qs, before + emoji)) << at;
        EXPECT_FALSE(UnicodeText::codePointLess(before + emoji, before + privateUse + u"zzzz"_qs)) << at;
        EXPECT_TRUE(UnicodeText::codePointLess(before + u"a/b"_qs, before + u"a0b"_qs)) << at;
        EXPECT_TRUE(UnicodeText::codePointLess(before, before + u"a"_qs)) << at;
        EXPECT_EQ(UnicodeText::compareCodePoints(before + u"abcd"_qs, before + u"abcd"_qs),
                  std::strong_ordering::equal);
    }
}

// Wherever two keys differ they are in code-point order, and they tell apart what their four units
// can: a text from the longer ones it begins, the basic plane's last letters from the astral planes.
TEST(UnicodeText, OrderKeysAgreeWithCodePointOrderWhereTheyDiffer) {
    const QString privateUse = QString(QChar(0xE000));
    // The literal operator is given the length, so "a\0" is a two-unit text with a real NUL at its
    // end, distinct from "a".
    const QStringList texts{u""_qs,      u"a"_qs,    u"ab"_qs,  u"abc"_qs,  u"abcd"_qs,
                            u"abcde"_qs, u"abce"_qs, u"a\0"_qs, u"do"_qs,   u"dô"_qs,
                            privateUse,  u"😀"_qs,    u"a😀"_qs,  u"abc😀"_qs, privateUse + u"a"_qs};
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            const std::uint64_t x = UnicodeText::codePointOrderKey(a);
            const std::uint64_t y = UnicodeText::codePointOrderKey(b);
            // Equal keys say nothing about the order of two texts, as "abcd" and "abcde" show
            // below, so such pairs are skipped.
            if (x != y) EXPECT_EQ(x < y, UnicodeText::codePointLess(a, b)) << a.toStdString() << " " << b.toStdString();
        }
    }
    EXPECT_LT(UnicodeText::codePointOrderKey(u"a"_qs), UnicodeText::codePointOrderKey(u"ab"_qs));
    EXPECT_LT(UnicodeText::codePointOrderKey(privateUse), UnicodeText::codePointOrderKey(u"😀"_qs));
    EXPECT_EQ(UnicodeText::codePointOrderKey(u"abcd"_qs), UnicodeText::codePointOrderKey(u"abcde"_qs));
}

// Đ has no canonical decomposition, so removing combining marks after normalising would leave it
// as it is; it needs a mapping of its own. Hangul does decompose, which is why the result has to
// be composed again.
TEST(UnicodeText, FoldingDropsMarksAndMapsDStroke) {
    EXPECT_EQ(UnicodeText::stripDiacritics(u"Đồ Án Tốt Nghiệp"_qs), u"Do An Tot Nghiep"_qs);
    EXPECT_EQ(UnicodeText::fold(u"ĐỒ ÁN"_qs), u"do an"_qs);
    EXPECT_EQ(UnicodeText::fold(u"Đồ án"_qs.normalized(QString::NormalizationForm_D)), u"do an"_qs);
    EXPECT_EQ(UnicodeText::stripDiacritics(u"한글"_qs), u"한글"_qs) << "what has no marks is recomposed as it was";
}

// Latin text folds one character at a time; the result must be what folding the whole text through
// the normaliser gives, for every Latin letter alone, before and after combining marks, and in names.
TEST(UnicodeText, FoldingLatinTextCharacterByCharacterMatchesTheNormaliser) {
    const auto throughNormaliser = [](const QString& text) {
        return UnicodeText::stripDiacritics(text).toCaseFolded();
    };
    QStringList texts{u"Đồ Án Tốt Nghiệp"_qs,
                      u"ĐÀ LẠT – Mùa hè 2024 (bản cuối).PNG"_qs,
                      u"Ảnh bìa ẞ Straße µ ǰ İ ŉ"_qs,
                      u"Thiết kế Phương Thành ƠƯ ơư ỲỴỶỸ"_qs,
                      u"́leading mark"_qs,
                      u"Nguyễn 𝒜 ℌ ﬁ café"_qs /* beyond the table: the normaliser's own path */};
    // The range runs from Latin-1 to the end of Latin Extended-B. Each unit is tried alone and
    // between an A and two combining marks.
    for (char16_t unit = 0x80; unit < 0x250; ++unit) texts << QString(QChar(unit)) << u"A"_qs + QChar(unit) + u"̣́b"_qs;
    for (char16_t unit = 0x1E00; unit < 0x1F00; ++unit) texts << QString(QChar(unit)) + u"̀"_qs;
    for (char16_t mark = 0x300; mark < 0x370; ++mark) texts << u"a"_qs + QChar(mark) + u"Ơ"_qs + QChar(mark);
    // Iterates over a copy because the body appends to texts; going over texts itself would
    // invalidate the iterators.
    for (const QString& text : QStringList(texts)) texts << text.normalized(QString::NormalizationForm_D);
    for (const QString& text : texts) {
        EXPECT_EQ(UnicodeText::fold(text), throughNormaliser(text)) << text.toStdString();
    }
}

// The result counts UTF-16 units of the first argument, not of its folded form. "Bản sao x"
// decomposed has 10 units, since ả becomes a plus a mark; the prefix folds to 8 characters but
// covers 9 units, leaving only the x. Both sides are folded, so marks in the prefix do not matter
// either.
TEST(UnicodeText, FoldedPrefixLengthCountsTheTextAsWritten) {
    EXPECT_EQ(UnicodeText::foldedPrefixLength(u"BẢN SAO CỦA x"_qs, u"ban sao cua "_qs), 12);
    const QString decomposed = u"Bản sao x"_qs.normalized(QString::NormalizationForm_D);
    EXPECT_EQ(UnicodeText::foldedPrefixLength(decomposed, u"bản sao "_qs), decomposed.size() - 1);
    EXPECT_EQ(UnicodeText::foldedPrefixLength(u"Đà Lạt"_qs, u"da"_qs), 2);
    EXPECT_EQ(UnicodeText::foldedPrefixLength(u"Copy"_qs, u"copy of "_qs), std::nullopt);
    EXPECT_EQ(UnicodeText::foldedPrefixLength(u"cop"_qs, u"co"_qs), 2);
    EXPECT_EQ(UnicodeText::foldedPrefixLength(u"acme"_qs, u"acmé"_qs), 4);
}

TEST(UnicodeText, CharactersAreGraphemeClusters) {
    EXPECT_EQ(UnicodeText::graphemeCount(u"Tập"_qs.normalized(QString::NormalizationForm_D)), 3);
    EXPECT_EQ(UnicodeText::graphemeCount(u"👩‍💻a"_qs), 2);
    EXPECT_EQ(UnicodeText::graphemes(u"e\u0301x"_qs), (QStringList{u"e\u0301"_qs, u"x"_qs}));
    EXPECT_TRUE(UnicodeText::isUppercase(u"E\u0301"_qs));
    EXPECT_FALSE(UnicodeText::isUppercase(u"e\u0301"_qs));
    EXPECT_TRUE(UnicodeText::isNumber(u"½"_qs));
    EXPECT_TRUE(UnicodeText::isNumber(u"五"_qs)) << "CJK numerals have a numeric value";
}

TEST(UnicodeText, PlainTextOrderComparesComposedCodePoints) {
    const QString composed = u"caf\u00E9"_qs;
    const QString decomposed = u"cafe\u0301"_qs;
    EXPECT_EQ(UnicodeText::comparePlainText(composed, decomposed), std::strong_ordering::equal);
    EXPECT_EQ(UnicodeText::comparePlainText(u"caf\u00E9 b"_qs, u"cafe\u0301 a"_qs), std::strong_ordering::greater);
    EXPECT_EQ(UnicodeText::comparePlainText(u"\U0001F600"_qs, u"\uFFFD"_qs), std::strong_ordering::greater)
        << "UTF-16 order would put the emoji first";
    EXPECT_EQ(UnicodeText::comparePlainText(u"B"_qs, u"a"_qs), std::strong_ordering::less) << "case is not folded";
    EXPECT_EQ(UnicodeText::comparePlainText(u"a"_qs, u"ab"_qs), std::strong_ordering::less);
}

TEST(UnicodeText, ComposedTextIsItsOwnKey) {
    struct Case {
        QString text;
        bool composed;
    };
    const Case cases[] = {
        {u""_qs, true},
        {u"plain ascii.txt"_qs, true},
        {u"B\u00E1o c\u00E1o"_qs, true},
        {u"Ba\u0301o"_qs, false},
        {u"\u1EA2nh"_qs, true},
        {u"A\u0309nh"_qs, false},
        {u"\U0001F600 \uFFFD"_qs, true},
        {u"\u0301 alone"_qs, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnicodeText::isComposed(c.text), c.composed) << c.text.toStdString();
        EXPECT_EQ(UnicodeText::isComposed(c.text), UnicodeText::plainTextKey(c.text) == c.text) << c.text.toStdString();
    }
}

TEST(UnicodeText, SortingByPlainTextIsStableAndKeysOnTheComposedText) {
    std::vector<std::pair<QString, int>> items{{u"\u00E9"_qs, 1},     {u"z"_qs, 2},      {u"e\u0301"_qs, 3},
                                               {u"\U0001F600"_qs, 4}, {u"\uFFFD"_qs, 5}, {u"Z"_qs, 6}};
    // Items 1 and 3 share the key é and keep their input order. By code point the keys run Z 5A, z
    // 7A, é E9, U+FFFD, U+1F600, hence 6, 2, 1, 3, 5, 4.
    UnicodeText::stableSortByPlainText(items, [](const auto& item) { return item.first; });
    std::vector<int> order;
    for (const auto& item : items) order.push_back(item.second);
    EXPECT_EQ(order, (std::vector<int>{6, 2, 1, 3, 5, 4}));
}

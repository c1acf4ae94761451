#include "core/base/unicode_text.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(UnicodeText, CodePointOrderPutsAstralLettersAfterTheBasicPlane) {
    const QString privateUse = QString(QChar(0xE000));
    const QString emoji = u"😀"_qs;
    EXPECT_TRUE(UnicodeText::codePointLess(privateUse, emoji));
    EXPECT_FALSE(UnicodeText::codePointLess(emoji, privateUse));
    EXPECT_TRUE(UnicodeText::codePointLess(u"do"_qs, u"dô"_qs));
    EXPECT_TRUE(UnicodeText::codePointLess(u"a"_qs, u"ab"_qs));
}

TEST(UnicodeText, FoldingDropsMarksAndMapsDStroke) {
    EXPECT_EQ(UnicodeText::stripDiacritics(u"Đồ Án Tốt Nghiệp"_qs), u"Do An Tot Nghiep"_qs);
    EXPECT_EQ(UnicodeText::fold(u"ĐỒ ÁN"_qs), u"do an"_qs);
    EXPECT_EQ(UnicodeText::fold(u"Đồ án"_qs.normalized(QString::NormalizationForm_D)), u"do an"_qs);
    EXPECT_EQ(UnicodeText::stripDiacritics(u"한글"_qs), u"한글"_qs) << "what has no marks is recomposed as it was";
}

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

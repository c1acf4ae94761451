/*
 * Pins down how names are turned into comparable tokens and which of those tokens say something
 * about a project. Text is first normalised, then split at separators; the meaningful tokens are
 * what remains after filtering, sorted and without repeats. Alias matching builds on the same
 * steps, comparing an alias with a file name token by token. Expected values are mostly written
 * out by hand, except where normalising is compared with a slower whole-text reference.
 */
#include "core/classification/tokens.h"

#include "core/base/unicode_text.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

QStringList list(std::initializer_list<const char*> items) {
    QStringList result;
    for (const char* item : items) result.append(QString::fromUtf8(item));
    return result;
}

} // namespace

// Unlike the accented vowels, đ has no Unicode decomposition, so removing marks alone would leave
// it in place.
TEST(Tokens, NormalizeFoldsCaseMarksAndDStroke) {
    EXPECT_EQ(Tokens::normalize(u"ĐỒ ÁN Tốt Nghiệp"_qs), u"do an tot nghiep"_qs);
    EXPECT_EQ(Tokens::normalize(u"Bản sao của ẢNH"_qs), u"ban sao cua anh"_qs);
    // The same words typed decomposed (as some file systems store names) fold alike.
    EXPECT_EQ(Tokens::normalize(u"Đồ án"_qs.normalized(QString::NormalizationForm_D)), u"do an"_qs);
}

// Latin names are normalised a character at a time; every text must come out as folding and lower
// casing it whole gives: each character of the first scripts between ASCII neighbours, after a mark,
// and texts mixing Latin with other scripts.
TEST(Tokens, NormalizeIsFoldingThenLowerCasingForEveryCharacter) {
    // The reference result: fold the whole text, then lower-case it.
    const auto whole = [](const QString& text) { return UnicodeText::fold(text).toLower(); };
    // Starts after the null character and ends well below the surrogates, so each unit is a
    // complete character.
    for (char16_t unit = 1; unit < 0x2000; ++unit) {
        for (const QString& text : {u"Ab"_qs.insert(1, QChar(unit)), u"e\u0301"_qs + QChar(unit)}) {
            // An assertion stops at the first mismatch instead of reporting thousands; the unit is
            // printed as a number because many are invisible.
            ASSERT_EQ(Tokens::normalize(text), whole(text)) << int(unit);
        }
    }
    // These include characters that change length when folded or lower-cased, title-case digraphs,
    // stacked marks, surrogate pairs and the null string.
    for (const QString& text : {u"ĐỒ ÁN ẞ İstanbul ǅ ﬁnal"_qs, u"Café Αθήνα"_qs, u"Tết 東京 🎉 𝟙"_qs,
                                u"Cafe\u0301 x\u0308\u0301"_qs, u"ǈubljana Ǳ ŉ ǰ ΐ"_qs, QString()}) {
        EXPECT_EQ(Tokens::normalize(text), whole(text)) << text.toStdString();
    }
}

TEST(Tokens, AllSplitsAtEverySeparatorAndKeepsOrderAndRepeats) {
    // The extension counts as a token here, and the second "do", "an" is kept.
    EXPECT_EQ(Tokens::all(u"ĐỒ ÁN_tốt-nghiệp (đồ án).PNG"_qs), list({"do", "an", "tot", "nghiep", "do", "an", "png"}));
    EXPECT_EQ(Tokens::all(u"Đồ Án Tốt Nghiệp"_qs), Tokens::all(u"do an tot nghiep"_qs));
    EXPECT_EQ(Tokens::all(u"a--b__c..d  [e]"_qs), list({"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(Tokens::all(u" -_.()[] "_qs).isEmpty());
    EXPECT_TRUE(Tokens::all(QString()).isEmpty());
    // Emoji and symbols are separators; letters of other scripts and astral digits are kept.
    EXPECT_EQ(Tokens::all(u"poster🎉東京𝟙𝟚"_qs), list({"poster", "東京𝟙𝟚"}));
}

TEST(Tokens, MeaningfulFiltersGenericVersionShortAndYearTokens) {
    struct Case {
        const char* token;
        bool meaningful;
    };
    // Digits on either side of a generic word do not make it meaningful. Plain numbers are dropped
    // up to three digits or as years from 1900 to 2100, so 1899, 2101 and 0001 stay. The 23-digit
    // number exceeds 64 bits and must still be kept.
    const Case cases[] = {
        {"poster", true},  {"png", false},
        {"final", false},  {"final2", false},
        {"2final", false}, {"copy3", false},
        {"v", false},      {"v2", false},
        {"v12", false},    {"2v3", false},
        {"ver2", true},    {"x", false},
        {"ab", true},      {"đa", true},
        {"2024", false},   {"1900", false},
        {"2100", false},   {"1899", true},
        {"2101", true},    {"20240315", true},
        {"123", false},    {"0001", true},
        {"15", false},     {"٢٠٢٤", true},
        {"½", false},      {"99999999999999999999999", true},
        {"ⅻ", false},      {"a1", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tokens::isMeaningful(QString::fromUtf8(c.token)), c.meaningful) << c.token;
    }
}

TEST(Tokens, MeaningfulIsASortedSetOfTheName) {
    // Both spellings of "poster" merge into one, and every other token is filtered out.
    EXPECT_EQ(Tokens::meaningful(u"Poster_final_v2 poster 2024 KV.png"_qs), list({"poster"}));
    EXPECT_EQ(Tokens::meaningful(u"QN post 15"_qs), list({"post", "qn"}));
    // Digits sort before letters, so the date comes first.
    EXPECT_EQ(Tokens::meaningful(u"Lễ Hội Đà Lạt 20240315"_qs), list({"20240315", "da", "hoi", "lat", "le"}));
    EXPECT_TRUE(Tokens::meaningful(u"final copy.psd"_qs).isEmpty());
}

TEST(Tokens, AliasMatchesOnlyAContiguousRunWithAMeaningfulToken) {
    struct Case {
        const char* alias;
        const char* filename;
        bool matches;
    };
    // "Summer Sale" matches the adjacent tokens "summer", "sale" after "2024", but not in reverse
    // order or with "big" between them. "Final Copy" does occur in its file name, yet fails
    // because neither word is meaningful.
    const Case cases[] = {
        {"Summer Sale", "2024 summer-sale post 3.png", true},
        {"Summer Sale", "sale summer.png", false},
        {"Summer Sale", "summer big sale.png", false},
        {"Đồ Án", "DO_AN_chuong1.docx", true},
        {"Final Copy", "final copy.png", false},
        {"x", "x.png", false},
        {"", "a.png", false},
        {"acme studio", "acme.png", false},
        {"QN", "QN-post1.png", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tokens::aliasMatches(QString::fromUtf8(c.alias), QString::fromUtf8(c.filename)), c.matches)
            << c.alias << " / " << c.filename;
    }
}

#include "core/classification/name_case_formatter.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEST(NameCaseFormatter, PascalCase) {
    struct Case {
        const char* text;
        bool strip;
        const char* expected;
    };
    const Case cases[] = {
        {"tết sale 2024", true, "TetSale2024"},
        {"iPhone case", true, "IPhoneCase"},
        {"HELLO world", true, "HelloWorld"},
        {"v2Final", true, "V2Final"},
        {"ABC DEF", true, "ABC DEF"},
        {"ĐỒ ÁN", true, "ĐỒ ÁN"},
        {"đồ án tốt nghiệp", true, "DoAnTotNghiep"},
        {"đồ án", false, "ĐồÁn"},
        {"", true, ""},
        {"  \t\n", true, ""},
        {"x", true, "X"},
        {"rock&roll", true, "RockRoll"},
        {"2nd draft", true, "2ndDraft"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameCaseFormatter::pascalCase(u8(c.text), c.strip), u8(c.expected)) << c.text;
    }
}

TEST(NameCaseFormatter, ProjectSubjobAndDetailTokens) {
    using NameCaseFormatter::formatProjectToken;
    EXPECT_EQ(formatProjectToken(u"Summer Sale"_qs, {}), u"SummerSale"_qs);
    EXPECT_EQ(formatProjectToken(u"Summer Sale"_qs, {u"SS"_qs}), u"SS"_qs);
    EXPECT_EQ(formatProjectToken(u"acme"_qs, {u"ac"_qs}), u"AC"_qs);
    EXPECT_EQ(formatProjectToken(u"acme"_qs, {u"acme group"_qs}), u"AcmeGroup"_qs);
    EXPECT_EQ(formatProjectToken(u"ACME"_qs, {}), u"ACME"_qs);
    EXPECT_EQ(formatProjectToken(u"Đồ án"_qs, {}), u"DoAn"_qs);
    EXPECT_EQ(formatProjectToken(u"acme"_qs, {u" đa "_qs}), u"ĐA"_qs);

    EXPECT_EQ(NameCaseFormatter::formatSubjobToken(u" post 15 "_qs), u"Post15"_qs);
    EXPECT_EQ(NameCaseFormatter::formatSubjobToken(u"KV 2"_qs), u"KV 2"_qs);
    EXPECT_EQ(NameCaseFormatter::formatSubjobToken(u"FB/IG"_qs), QString()) << "no folder level from a slash";

    EXPECT_EQ(NameCaseFormatter::formatDetailToken(u"wf"_qs), u"WF"_qs);
    EXPECT_EQ(NameCaseFormatter::formatDetailToken(u"fb"_qs), u"FB"_qs);
    EXPECT_EQ(NameCaseFormatter::formatDetailToken(u"cover art"_qs), u"CoverArt"_qs);
}

TEST(NameCaseFormatter, StandardizeFilename) {
    struct Case {
        const char* filename;
        const char* project;
        QStringList aliases;
        std::optional<QString> subfolder;
        const char* expected;
    };
    const Case cases[] = {
        {"bản sao của Summer Sale post 15 ảnh 2.png", "Summer Sale", {}, {}, "SummerSale-Post15-Anh2.png"},
        {"Acme.psd", "Acme", {}, {}, "Acme-WF.psd"},
        {"Acme.png", "Acme", {}, {}, "Acme.png"},
        {"copy of draft_Logo.png", "Acme", {}, {}, "Acme-Logo.png"},
        {"Acme random 7.png", "Acme", {}, u"post 15"_qs, "Acme-Post15-Anh7.png"},
        {"Acme Ep 3 teaser.png", "Acme", {}, {}, "Acme-Ep3-Ep3Teaser.png"},
        {"Acme slide 3.psd", "Acme", {}, {}, "Acme-Slide3-WF.psd"},
        {"Acme 05.jpg", "Acme", {}, {}, "Acme-Anh05.jpg"},
        {"poster.png", "", {}, {}, "Poster.png"},
        {"....png", "", {}, {}, "....png"},
        {"Đồ án tốt nghiệp bài 3 hình 1.PDF", "Đồ án tốt nghiệp", {}, {}, "DoAnTotNghiep-Bai3-Hinh1.PDF"},
        {"ĐATN - slide 4 bìa.pptx", "Đồ án", {u"ĐATN"_qs}, {}, "ĐATN-Slide4-Bia.pptx"},
        {"FB post 2.png", "Social", {u"FB/IG"_qs}, {}, "FB post 2.png"},
        {"Acme card.png", "Acme", {}, u"FB/IG"_qs, "Acme-Card.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameCaseFormatter::standardizeFilename(u8(c.filename), u8(c.project), c.aliases, u"Export"_qs,
                                                         c.subfolder),
                  u8(c.expected))
            << c.filename;
    }
}

TEST(NameCaseFormatter, CategoryPlaysNoPart) {
    for (const std::optional<QString>& category : {std::optional<QString>(), std::optional(u"Working"_qs)}) {
        EXPECT_EQ(NameCaseFormatter::standardizeFilename(u"bản sao của Summer Sale post 15 ảnh 2.png"_qs,
                                                         u"Summer Sale"_qs, {}, category, std::nullopt),
                  u"SummerSale-Post15-Anh2.png"_qs);
    }
}

TEST(NameCaseFormatter, ANameTooLongToCreateIsNoSuggestion) {
    // Both parts fit on their own; joined they pass the 255-byte limit of a file name.
    const QString project = u"Dự án"_qs + QString(u" rất dài"_qs).repeated(20);
    const QString filename = u"ghi chú "_qs + QString(u"y"_qs).repeated(140) + u".png"_qs;
    EXPECT_EQ(NameCaseFormatter::standardizeFilename(filename, project, {}, std::nullopt, std::nullopt), filename);
}

#include "core/classification/name_case_formatter.h"

#include <QRegularExpression>
#include <QSet>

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
        // Two numbers side by side stay two numbers.
        {"1200x628 1", true, "1200x628_1"},
        {"poster 2024 05", true, "Poster2024_05"},
        {"v2 3", true, "V2_3"},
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
        {"Acme random 7.png", "Acme", {}, u"post 15"_qs, "Acme-Post15-Random7.png"},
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
        EXPECT_EQ(
            NameCaseFormatter::standardizeFilename(u8(c.filename), u8(c.project), c.aliases, u"Export"_qs, c.subfolder),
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

namespace {

// The runs of digits of a text, in order.
QStringList numbersIn(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QStringList numbers;
    for (const QRegularExpressionMatch& match : digits.globalMatch(text)) numbers << match.captured();
    return numbers;
}

} // namespace

// Names as they arrive from cameras, phones, screenshots, browsers and colleagues. Whatever a name
// keeps of its numbers it keeps whole: every number of a suggestion is one of the original name's,
// never two of them run together (a copy counter " (1)" after "628" once made "6281"). A copy's
// counter stays a token of its own, a time stamp keeps its seconds, only a picture's bare number
// becomes "Anh" and that number, and the project's name is not said twice.
TEST(NameCaseFormatter, RealDownloadNamesKeepTheirMeaning) {
    struct Case {
        QString filename;
        const char* project;
        std::optional<QString> subfolder;
        const char* expected;
    };
    const auto nfd = [](const char* text) { return u8(text).normalized(QString::NormalizationForm_D); };
    const Case cases[] = {
        // Copies: the counter a browser or a file manager adds comes back as the last token.
        {u8("Tet2027_banner_1200x628 (1).jpg"), "Tết 2027", {}, "Tet2027-Banner1200x628_1.jpg"},
        {u8("Tet2027_banner_1200x628.jpg"), "Tết 2027", {}, "Tet2027-Banner1200x628.jpg"},
        {u8("banner 1200x628 (2).jpg"), "Tết 2027", {}, "Tet2027-Banner1200x628_2.jpg"},
        {u8("banner 1200x628 copy.jpg"), "Tết 2027", {}, "Tet2027-Banner1200x628Copy.jpg"},
        {u8("banner 1200x628 - Copy.jpg"), "Tết 2027", {}, "Tet2027-Banner1200x628Copy.jpg"},
        {u8("banner 1200x628 copy 2.jpg"), "Tết 2027", {}, "Tet2027-Banner1200x628Copy2.jpg"},
        {u8("banner 1200x628 - Copy (2).jpg"), "Tết 2027", {}, "Tet2027-Banner1200x628Copy_2.jpg"},
        {u8("Copy of banner 1080x1080.png"), "Tết 2027", {}, "Tet2027-Banner1080x1080.png"},
        {u8("logo_v2 (2).png"), "Tết 2027", {}, "Tet2027-LogoV2_2.png"},
        {u8("post 15 (1).png"), "Tết 2027", {}, "Tet2027-Post15_1.png"},
        {u8("Acme 05 (1).jpg"), "Acme", {}, "Acme-Anh05_1.jpg"},
        {u8("Tet 2027 banner final v2 (3).png"), "Tết 2027", {}, "Tet2027-BannerFinalV2_3.png"},
        // A copy keeps every word of its original and its copy word: "store" is no image word.
        {u8("acme_store_front copy.jpg"), "Acme Rebrand", {}, "AcmeRebrand-AcmeStore-FrontCopy.jpg"},
        {u8("acme_store_front_1.jpg"), "Acme Rebrand", {}, "AcmeRebrand-AcmeStore-Front1.jpg"},
        {u8("summer sale front copy.jpg"), "Acme Rebrand", {}, "AcmeRebrand-SummerSaleFrontCopy.jpg"},
        // Cameras and phones: a date and time is one token, seconds and fractions included.
        {u8("IMG_20240512_143022.jpg"), "Tết 2027", {}, "Tet2027-IMG_20240512_143022.jpg"},
        {u8("IMG_1234 (1).HEIC"), "Tết 2027", {}, "Tet2027-IMG-Anh1234_1.HEIC"},
        {u8("DSC01234.JPG"), "Tết 2027", {}, "Tet2027-DSC01234.JPG"},
        {u8("PXL_20240101_101010123.jpg"), "Tết 2027", {}, "Tet2027-PXL_20240101_101010123.jpg"},
        {u8("photo_2026-04-10_14-22-31.jpg"), "Tết 2027", {}, "Tet2027-Photo2026_04_10_14_22_31.jpg"},
        {u8("WhatsApp Image 2024-05-12 at 14.30.22.jpeg"),
         "Tết 2027",
         {},
         "Tet2027-WhatsAppImage2024_05_12At14_30_22.jpeg"},
        // Screenshots, in English and in Vietnamese.
        {u8("Screenshot 2024-05-12 at 14.30.22.png"), "Tết 2027", {}, "Tet2027-Screenshot2024_05_12At14_30_22.png"},
        {u8("Screenshot_20240512-143022.png"), "Tết 2027", {}, "Tet2027-Screenshot20240512_143022.png"},
        {u8("Ảnh chụp màn hình 2024-05-12 lúc 14.30.22.png"),
         "Tết 2027",
         {},
         "Tet2027-AnhChupManHinh2024_05_12Luc14_30_22.png"},
        {u8("Screen Shot 2024-05-12 at 2.30.22 PM.png"), "Tết 2027", {}, "Tet2027-ScreenShot2024_05_12At2_30_22Pm.png"},
        // "final", versions and sizes.
        {u8("banner_final.psd"), "Tết 2027", {}, "Tet2027-BannerFinal.psd"},
        {u8("final_banner 1200x628.png"), "Tết 2027", {}, "Tet2027-Banner1200x628.png"},
        {u8("Tet2027 poster FINAL v2.ai"), "Tết 2027", {}, "Tet2027-PosterFinalV2.ai"},
        {u8("logo v2.png"), "Tết 2027", {}, "Tet2027-LogoV2.png"},
        {u8("banner-1080x1080.png"), "Tết 2027", {}, "Tet2027-Banner1080x1080.png"},
        {u8("cover 1920 1080.jpg"), "Tết 2027", {}, "Tet2027-Cover1920_1080.jpg"},
        {u8("poster 2024 05 final.png"), "Tết 2027", {}, "Tet2027-Poster2024_05Final.png"},
        // Documents and videos keep their words: "Anh" is a picture's.
        {u8("Lumen brief 2026.pdf"), "Lumen", {}, "Lumen-Brief2026.pdf"},
        {u8("Acme Rebrand proposal 2.docx"), "Acme Rebrand", {}, "AcmeRebrand-Proposal2.docx"},
        // The project and the sub-job are said once, however the name writes their words.
        {u8("AcmeRebrand_proposal 2.docx"), "Acme Rebrand", {}, "AcmeRebrand-Proposal2.docx"},
        {u8("hop_dong_hoa_sen_1_5.docx"), "Hoa Sen Cafe", {}, "HoaSenCafe-HopDongHoaSen-1_5.docx"},
        {u8("HoaSenCafe_thuc_don_01.jpg"), "Hoa Sen Cafe", {}, "HoaSenCafe-ThucDon-Anh01.jpg"},
        {u8("Quotation_Tet2027.pdf"), "Tết 2027", {}, "Tet2027-Quotation.pdf"},
        {u8("bao gia tet 2027 (1).xlsx"), "Tết 2027", {}, "Tet2027-BaoGia_1.xlsx"},
        {u8("Hợp đồng thiết kế Lumen.docx"), "Lumen", {}, "Lumen-HopDongThietKe.docx"},
        {u8("Lumen hợp đồng Lumen.docx"), "Lumen", {}, "Lumen-HopDong.docx"},
        {u8("HopDongThietKeLumen.docx"), "Lumen", {}, "Lumen-HopDongThietKe.docx"},
        {u8("Lumen.png"), "Lumen", {}, "Lumen.png"},
        // Emoji, symbols and brackets around the project's name do not hide it.
        {u8("🎉 Lumen launch party 🎉.png"), "Lumen", {}, "Lumen-LaunchParty.png"},
        {u8("🎉Lumen🎉 launch party.png"), "Lumen", {}, "Lumen-LaunchParty.png"},
        {u8("★ Lumen – brief 2026.pdf"), "Lumen", {}, "Lumen-Brief2026.pdf"},
        {u8("[Lumen] brief.pdf"), "Lumen", {}, "Lumen-Brief.pdf"},
        {u8("“Lumen” hợp đồng.docx"), "Lumen", {}, "Lumen-HopDong.docx"},
        {u8("_Lumen_post 3.png"), "Lumen", {}, "Lumen-Post3.png"},
        {u8("🎉 Tết 2027 banner.png"), "Tết 2027", {}, "Tet2027-Banner.png"},
        {u8("🎉 launch party.png"), "Lumen", {}, "Lumen-LaunchParty.png"},
        // Only the start of a longer word: the name stays in the detail.
        {u8("🎉 Lumens party.png"), "Lumen", {}, "Lumen-LumensParty.png"},
        {u8("Lumen's brief.pdf"), "Lumen", {}, "Lumen-LumenSBrief.pdf"},
        {u8("story_1080x1920_01.mp4"), "Tết 2027", {}, "Tet2027-Story1080x1920-01.mp4"},
        {u8("bao-cao-2024-05-12.docx"), "Tết 2027", {}, "Tet2027-BaoCao2024_05_12.docx"},
        {u8("2024.05.12 hop nhom.pdf"), "Tết 2027", {}, "Tet2027-2024_05_12HopNhom.pdf"},
        {u8("Tết 2027 bài 3 slide 2.pptx"), "Tết 2027", {}, "Tet2027-Bai3-Slide2.pptx"},
        {u8("Tết 2027 - post 3 - 20240512.png"), "Tết 2027", {}, "Tet2027-Post3-20240512.png"},
        // The chosen sub-job "post 15" is not cut out of "post 150".
        {u8("Tết 2027 post 150 banner.png"), "Tết 2027", u8("post 15"), "Tet2027-Post15-Post150Banner.png"},
        // Names typed on other systems arrive decomposed.
        {nfd("Bản sao của Tết 2027 ảnh 2.png"), "Tết 2027", {}, "Tet2027-Anh2.png"},
        {nfd("bìa sách 2 (1).png"), "Tết 2027", {}, "Tet2027-BiaSach2_1.png"},
        {nfd("Tết 2027 lịch đăng bài 2026-01-05.xlsx"), "Tết 2027", {}, "Tet2027-LichDangBai2026_01_05.xlsx"},
    };
    for (const Case& c : cases) {
        const QString suggested =
            NameCaseFormatter::standardizeFilename(c.filename, u8(c.project), {}, std::nullopt, c.subfolder);
        EXPECT_EQ(suggested, u8(c.expected)) << c.filename.toStdString() << " became " << suggested.toStdString();
        const QStringList original =
            numbersIn(c.filename) + numbersIn(u8(c.project)) + numbersIn(c.subfolder.value_or(QString()));
        for (const QString& number : numbersIn(suggested)) {
            EXPECT_TRUE(original.contains(number))
                << number.toStdString() << " in " << suggested.toStdString() << " from " << c.filename.toStdString();
        }
    }
}

// Files that arrive together and differ only by a copy's counter or by the seconds of their time
// stamp keep different names: none of them takes another's.
TEST(NameCaseFormatter, NamesOfOneBatchStayApart) {
    const QStringList batches[] = {
        {u"Tet2027_banner_1200x628.jpg"_qs, u"Tet2027_banner_1200x628 (1).jpg"_qs,
         u"Tet2027_banner_1200x628 (2).jpg"_qs, u"Tet2027_banner_1200x628 (10).jpg"_qs},
        {u"photo_2026-04-10_14-22-31.jpg"_qs, u"photo_2026-04-10_14-22-45.jpg"_qs, u"photo_2026-04-10_14-22-58.jpg"_qs,
         u"photo_2026-04-10_14-22-58 (1).jpg"_qs},
        {u"IMG_20260410_142231.jpg"_qs, u"IMG_20260410_142245.jpg"_qs, u"IMG_20260410_142231 (1).jpg"_qs},
        {u"Screenshot 2026-04-10 at 14.22.31.png"_qs, u"Screenshot 2026-04-10 at 14.22.45.png"_qs},
        {u"Lumen brief 2026.pdf"_qs, u"Lumen brief 2026 (1).pdf"_qs, u"Lumen brief 2025.pdf"_qs},
        {u"acme_store_front.jpg"_qs, u"acme_store_front (1).jpg"_qs, u"acme_store_front_1.jpg"_qs,
         u"acme_store_front copy.jpg"_qs, u"acme_store_front copy 2.jpg"_qs},
    };
    for (const QStringList& batch : batches) {
        QSet<QString> names;
        for (const QString& filename : batch) {
            const QString suggested =
                NameCaseFormatter::standardizeFilename(filename, u"Tết 2027"_qs, {}, std::nullopt, std::nullopt);
            EXPECT_FALSE(names.contains(suggested)) << filename.toStdString() << " became " << suggested.toStdString();
            names.insert(suggested);
        }
    }
}

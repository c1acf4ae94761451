#include "core/classification/subjob_grouping.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

std::optional<QString> detect(const char* filename, QStringList prefixes = {}) {
    return SubjobGrouping::detectSubjob(QString::fromUtf8(filename), prefixes);
}

struct LabelCase {
    const char* filename;
    const char* label; // nullptr: none
};

void expectLabels(std::initializer_list<LabelCase> cases) {
    for (const LabelCase& c : cases) {
        const auto label = detect(c.filename);
        if (c.label) {
            EXPECT_EQ(label, QString::fromUtf8(c.label)) << c.filename;
        } else {
            EXPECT_EQ(label, std::nullopt) << c.filename << " gave " << label.value_or(QString()).toStdString();
        }
    }
}

FileRecord inboxFile(const QString& name) {
    return FileRecord{FilePath::absolute(u"/inbox/"_qs + name), FilePath::absolute(u"/inbox"_qs), {}, {}, {}};
}

} // namespace

TEST(SubjobGrouping, ReadsTheNumberedWorkWord) {
    expectLabels({
        {"Summer Sale - post 15.png", "Post15"},
        {"Post15_final.psd", "Post15"},
        {"bài_3.png", "Bai3"},
        {"Tập 12.mp4", "Tap12"},
        {"EP-2.mov", "EP2"},
        {"bản sao của Banner 2.png", "Banner2"},
        {"BẢN SAO CỦA Banner 2.png", "Banner2"},
        {"Banner 2 (1).png", "Banner2"},
        {"Post 7-WF.psd", "Post7"},
        {"post 7_wf.psd", "Post7"},
        {"postcard 5.png", nullptr},
        {"episode 3", nullptr},
        {"Summer Campaign - anh 2.jpg", "SummerCampaign"},
        {"Summer_01.jpg", "Summer"},
        {"Summer-final.jpg", nullptr},
        {"A_01.jpg", nullptr},
        {"Đồ án - ảnh 3.jpg", "DoAn"},
        {"Lễ hội_trang 2.pdf", "LeHoi"},
        {"@@_01.jpg", nullptr},
        {"BÀI 3.png", "BÀI3"},               // an acronym keeps its marks
        {"Ta\u0302\u0323p 12.mp4", "Tap12"}, // typed decomposed
    });
}

// A date and time is one value: none of its numbers is a sub-job's or a picture's number, so a
// camera's or a screenshot's stamp is never cut into a folder and a detail.
TEST(SubjobGrouping, LeavesTimeStampsWhole) {
    expectLabels({
        {"photo_2026-04-10_14-22-31.jpg", nullptr},
        {"IMG_20240512_143022.jpg", nullptr},
        {"Screenshot_20240512-143022.png", nullptr},
        {"PXL_20240101_101010123.jpg", nullptr},
        {"bao-cao-2024-05-12.docx", nullptr},
        {"bao-cao-12.05.2024.docx", nullptr},
        {"banner_2024-05-12.png", nullptr},
        {"banner_2024-05-12 post 3.png", "Post3"},
        {"2024-05-12_anh 2.jpg", "2024_05_12"},
        // Numbers that are no date stay what they were.
        {"Summer_2024.jpg", "Summer"},
        {"story_1080x1920_01.mp4", "Story1080x1920"},
        {"banner_20241312.png", "Banner20241312"},
        {"banner_20241312_01.png", "Banner20241312"},
    });
}

// Copies of one download, as browsers, file managers and chat programs name them, take the label
// of their original, so they land in one folder; a name without a label keeps its copies out of
// every folder too.
TEST(SubjobGrouping, CopiesTakeTheLabelOfTheirOriginal) {
    struct Batch {
        QStringList filenames;
        std::optional<QString> label;
    };
    const Batch batches[] = {
        {{u"acme_store_front.jpg"_qs, u"acme_store_front (1).jpg"_qs, u"acme_store_front_1.jpg"_qs,
          u"acme_store_front copy.jpg"_qs, u"acme_store_front copy 2.jpg"_qs, u"acme_store_front - Copy (2).jpg"_qs,
          u"acme_store_front (copy).jpg"_qs, u"acme_store_front - Bản sao.jpg"_qs, u"Copy of acme_store_front.jpg"_qs},
         u"AcmeStore"_qs},
        {{u"Banner 2.png"_qs, u"Banner 2 (1).png"_qs, u"Banner 2 copy.png"_qs, u"Banner 2_1.png"_qs}, u"Banner2"_qs},
        {{u"hop_dong_hoa_sen_1.docx"_qs, u"hop_dong_hoa_sen_1_5.docx"_qs, u"hop_dong_hoa_sen_1_5 (1).docx"_qs,
          u"hop-dong-hoa-sen-1-5 copy.docx"_qs},
         u"HopDongHoaSen"_qs},
        // A series without a label of its own still gathers under its name, whatever its numbers.
        {{u"Summer_01.jpg"_qs, u"Summer_1.jpg"_qs, u"Summer_12.jpg"_qs, u"Summer_01 (1).jpg"_qs,
          u"Summer_01 copy.jpg"_qs},
         u"Summer"_qs},
        {{u"notes.pdf"_qs, u"notes (1).pdf"_qs, u"notes copy.pdf"_qs, u"notes - Copy.pdf"_qs}, std::nullopt},
        // The seconds of a time stamp are no copy's number.
        {{u"photo_2026_04_10_14_22_31.jpg"_qs, u"photo_2026_04_10_14_22_31 (1).jpg"_qs}, std::nullopt},
    };
    for (const Batch& batch : batches) {
        for (const QString& filename : batch.filenames) {
            EXPECT_EQ(SubjobGrouping::detectSubjob(filename, QStringList{}), batch.label) << filename.toStdString();
        }
    }
}

TEST(SubjobGrouping, SetsTheProjectPrefixAside) {
    const QStringList acme{u"Acme"_qs};
    EXPECT_EQ(detect("Acme Post 3.png", acme), u"Post3"_qs);
    EXPECT_EQ(detect("Acme_Post 3.png", acme), u"Post3"_qs);
    EXPECT_EQ(detect("AcmePost 3.png", acme), u"Post3"_qs);
    EXPECT_EQ(detect("acme—slide 4.png", acme), u"Slide4"_qs);
    // Only the start of a longer word: the stem is kept, and nothing in it is a label.
    EXPECT_EQ(detect("Acmeposter.png", acme), std::nullopt);
    EXPECT_EQ(detect("Acme.png", acme), std::nullopt);
    // Accents and case are ignored when the prefix is compared.
    EXPECT_EQ(detect("ĐỒ ÁN_ảnh 2.jpg", {u"Đồ án"_qs}), std::nullopt);
    EXPECT_EQ(detect("ĐỒ ÁN_2024_ảnh 2.jpg", {u"do an"_qs}), u"2024"_qs);
    // The project's words written together or apart as the file's name writes them: its sub-job
    // folder does not repeat the project.
    EXPECT_EQ(detect("Tet2027_menu_01.jpg", {u"Tết 2027"_qs}), u"Menu"_qs);
    EXPECT_EQ(detect("tet-2027 post 3.png", {u"Tết 2027"_qs}), u"Post3"_qs);
    EXPECT_EQ(detect("HoaSenCafe_thuc_don_01.jpg", {u"Hoa Sen Cafe"_qs}), u"ThucDon"_qs);
    EXPECT_EQ(detect("Tet2027menu_01.jpg", {u"Tết 2027"_qs}), u"Tet2027menu"_qs);
    // Emoji, symbols and brackets in front of the name or around it do not hide it.
    EXPECT_EQ(detect("🎉 Acme_menu_01.jpg", acme), u"Menu"_qs);
    EXPECT_EQ(detect("[Acme] menu_01.jpg", acme), u"Menu"_qs);
    EXPECT_EQ(detect("🎉Acme🎉menu_01.jpg", acme), u"Menu"_qs);
    EXPECT_EQ(detect("🎉 Acmeposter_01.jpg", acme), u"Acmeposter"_qs);
}

TEST(SubjobGrouping, TriesTheLongestPrefixFirst) {
    // With "Acme" first the rest would be "Studio_final_01", giving the fallback label "StudioFinal".
    EXPECT_EQ(detect("Acme Studio_final_01.jpg", {u"Acme"_qs, u"Acme Studio"_qs}), u"Final"_qs);
    EXPECT_EQ(detect("Acme Studio_final_01.jpg", {u"Acme"_qs}), u"StudioFinal"_qs);
}

TEST(SubjobGrouping, ALabelThatCannotBeAFolderIsNone) {
    // The acronym rule keeps the text as written, ":" included; such a label would be refused as a
    // folder name.
    EXPECT_EQ(detect("AB: CD_01.jpg"), std::nullopt);
    EXPECT_EQ(detect("AB CD_01.jpg"), u"AB CD"_qs);
}

TEST(SubjobGrouping, GroupsFilesByLabelInGivenOrder) {
    const std::vector<FileRecord> files{inboxFile(u"Post 1 a.png"_qs), inboxFile(u"post_1.png"_qs),
                                        inboxFile(u"Other.png"_qs), inboxFile(u"EP 2.png"_qs),
                                        inboxFile(u"Ep 2.png"_qs)};
    const auto groups = SubjobGrouping::groupFiles(files, std::nullopt);
    ASSERT_EQ(groups.size(), 3u);
    ASSERT_EQ(groups.at(u"Post1"_qs).size(), 2u);
    EXPECT_EQ(groups.at(u"Post1"_qs)[0].filename(), u"Post 1 a.png"_qs);
    EXPECT_EQ(groups.at(u"Post1"_qs)[1].filename(), u"post_1.png"_qs);
    EXPECT_EQ(groups.at(u"EP2"_qs).size(), 1u);
    EXPECT_EQ(groups.at(u"Ep2"_qs).size(), 1u);

    Project acme = Project::make(u"Acme"_qs, FilePath::absolute(u"/p/Acme"_qs), {u"AC"_qs});
    const auto projectGroups = SubjobGrouping::groupFiles({inboxFile(u"AC_final_01.jpg"_qs)}, acme);
    EXPECT_EQ(projectGroups.count(u"Final"_qs), 1u);
}

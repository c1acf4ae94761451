#include "support/thrown_text.h"
#include "core/studio/folder_naming.h"
#include "core/studio/sorting_name_suggestion.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::thrownText;

namespace {

const FilePath folder = FilePath::absolute("/work/Job/Export");

FileRecord at(const FilePath& path) {
    return FileRecord{path, path.parent(), {}, std::nullopt, std::nullopt};
}

FolderNamingRule banner(std::int64_t next, std::optional<bool> numbered = std::nullopt) {
    return FolderNamingRule{"Job", "Post", "Banner", next, numbered};
}

} // namespace

TEST(FolderNaming, NextNumberReadsOnlyTheRuleFormDirectlyInTheFolder) {
    const std::vector<FileRecord> files{at(folder / "job-post-banner3.png"), at(folder / "Job-Post-Banner12.JPG"),
                                        at(folder / "job-post-banner-4.png"), at(folder / "job-post-banner.png"),
                                        at(folder / "notes.txt"),            at(folder / "Sub/job-post-banner40.png")};
    EXPECT_EQ(FolderNaming::nextNumber(banner(1), files, folder), 13);
    EXPECT_EQ(FolderNaming::nextNumber(banner(20), files, folder), 20);
    EXPECT_EQ(FolderNaming::nextNumber(banner(0), {}, folder), 1);
    EXPECT_EQ(FolderNaming::nextNumber(banner(-3, false), files, folder), -3);
    EXPECT_EQ(FolderNaming::nextNumber(banner(1), {at(folder / "job-post-banner1234567890123456789012345.png")}, folder), 1);
    const std::int64_t past = FolderNaming::nextNumber(banner(1), {at(folder / "job-post-banner99999.png")}, folder);
    EXPECT_EQ(past, 100'000);
    EXPECT_EQ(thrownText([&] { FolderNaming::name(banner(1), past, "png"); }), "Số thứ tự đã vượt 99.999.");
}

TEST(FolderNaming, NamesCarryTheNumberOnlyWhenNumbered) {
    EXPECT_EQ(FolderNaming::name(banner(1), 7, "png"), "Job-Post-Banner7.png");
    EXPECT_EQ(FolderNaming::name(banner(1), 7, ""), "Job-Post-Banner7");
    EXPECT_EQ(FolderNaming::name(banner(1, false), 0, "png"), "Job-Post-Banner.png");
    EXPECT_EQ(thrownText([&] { FolderNaming::name(banner(1), 0, "png"); }), "Số thứ tự đã vượt 99.999.");
}

TEST(SortingNameSuggestion, StructuredNamesStayAndOthersFollowTheRule) {
    struct Case {
        const char* file;
        QString detail;
        std::optional<QString> expected;
    } cases[] = {
        {"IMG_0042.png", "Banner", QString("Job-Post-Banner4.png")},
        {"job-Post-Hero.png", "Banner", std::nullopt},
        {"Job-Post Hero-x.png", "Banner", QString("Job-Post-Banner4.png")},
        {"Job-Post-Draft.psd", "WF", QString("Job-Post-WF4.psd")},
        {"Job-Post-WF2.psd", "WF", std::nullopt},
        {"Job-Post-Banner4.png", "Banner", std::nullopt},
    };
    for (const Case& c : cases) {
        const FolderNamingRule rule{"Job", "Post", c.detail, 1, std::nullopt};
        EXPECT_EQ(SortingNameSuggestion::name(at(folder / c.file), rule, 4), c.expected) << c.file;
    }
    EXPECT_EQ(thrownText([&] { SortingNameSuggestion::name(at(folder / "a.png"), banner(1), 100'000); }),
              "Số thứ tự đã vượt 99.999.");
}

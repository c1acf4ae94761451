/*
 * Checks how files in a folder get names of the form Job-Post-Banner7.png from a naming rule. The
 * next number is found by scanning existing names, a name is built from rule, number and
 * extension, and a plan turns a selection into rename operations that share one batch.
 * SortingNameSuggestion applies the same rule to a single file and gives no name when the present
 * one may stay. Refusals are exceptions whose user-facing text is compared word for word, so
 * changing a message means changing these tests.
 */
#include "core/studio/folder_naming.h"
#include "core/studio/sorting_name_suggestion.h"
#include "support/thrown_text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;
using kivo::testing::thrownText;

namespace {

const FilePath folder = FilePath::absolute("/work/Job/Export");

// The identity is left empty, which is enough where only the path decides the outcome.
FileRecord at(const FilePath& path) {
    return FileRecord{path, path.parent(), {}, std::nullopt, std::nullopt};
}

// Leaving numbered unset behaves like true: the resulting names carry a number.
FolderNamingRule banner(std::int64_t next, std::optional<bool> numbered = std::nullopt) {
    return FolderNamingRule{"Job", "Post", "Banner", next, numbered};
}

} // namespace

TEST(FolderNaming, NextNumberReadsOnlyTheRuleFormDirectlyInTheFolder) {
    // Only 3 and 12 count, whatever the letter case or extension, so the next number is 13. "-4"
    // has a separator the rule does not write, and 40 lies in a subfolder.
    const std::vector<FileRecord> files{at(folder / "job-post-banner3.png"),
                                        at(folder / "Job-Post-Banner12.JPG"),
                                        at(folder / "job-post-banner-4.png"),
                                        at(folder / "job-post-banner.png"),
                                        at(folder / "notes.txt"),
                                        at(folder / "Sub/job-post-banner40.png")};
    EXPECT_EQ(FolderNaming::nextNumber(banner(1), files, folder), 13);
    // The rule's own number is a lower bound: 20 wins over the 13 found by the scan.
    EXPECT_EQ(FolderNaming::nextNumber(banner(20), files, folder), 20);
    // For a numbered rule the result is at least 1, even with no files and a stored 0.
    EXPECT_EQ(FolderNaming::nextNumber(banner(0), {}, folder), 1);
    // An unnumbered rule returns its stored number unchanged, without a lower bound or a scan
    // result.
    EXPECT_EQ(FolderNaming::nextNumber(banner(-3, false), files, folder), -3);
    // Twenty-five digits do not fit in 64 bits, so the name is passed over and does not spoil the
    // count.
    EXPECT_EQ(
        FolderNaming::nextNumber(banner(1), {at(folder / "job-post-banner1234567890123456789012345.png")}, folder), 1);
    // The scan reports 100,000 without complaint; the refusal comes only when a name is built from
    // it.
    const std::int64_t past = FolderNaming::nextNumber(banner(1), {at(folder / "job-post-banner99999.png")}, folder);
    EXPECT_EQ(past, 100'000);
    EXPECT_EQ(thrownText([&] { FolderNaming::name(banner(1), past, "png"); }), "Số thứ tự đã vượt 99.999.");
}

TEST(FolderNaming, NamesCarryTheNumberOnlyWhenNumbered) {
    EXPECT_EQ(FolderNaming::name(banner(1), 7, "png"), "Job-Post-Banner7.png");
    // An empty extension leaves out the dot as well.
    EXPECT_EQ(FolderNaming::name(banner(1), 7, ""), "Job-Post-Banner7");
    // The number is not examined for an unnumbered rule, so 0 passes here, while the numbered rule
    // below refuses it with the same text as a number above 99,999.
    EXPECT_EQ(FolderNaming::name(banner(1, false), 0, "png"), "Job-Post-Banner.png");
    EXPECT_EQ(thrownText([&] { FolderNaming::name(banner(1), 0, "png"); }), "Số thứ tự đã vượt 99.999.");
}

TEST(FolderNaming, ARunningNumberNeverRunsIntoANumberThatEndsTheDetail) {
    // Post15 and 3 written together would read as post 153.
    const FolderNamingRule post15{"Job", "Post", "Post15", 1, true};
    EXPECT_EQ(FolderNaming::name(post15, 3, "png"), "Job-Post-Post15_3.png");
    EXPECT_EQ(FolderNaming::name(FolderNamingRule{"Job", "Post", "Post15", 1, false}, 3, "png"), "Job-Post-Post15.png");
    EXPECT_EQ(FolderNaming::name(banner(1), 3, "png"), "Job-Post-Banner3.png")
        << "a detail ending in a letter takes it directly";
    // The folder's next number is read back from the names the rule makes, and only from those.
    const std::vector<FileRecord> files{at(folder / "Job-Post-Post15_3.png"), at(folder / "job-post-post15_7.jpg"),
                                        at(folder / "job-post-post159.png"), at(folder / "job-post-post15.png")};
    // The numbers read are 3 and 7, hence 8. Taking "post159" as Post15 followed by 9 would have
    // given 10.
    EXPECT_EQ(FolderNaming::nextNumber(post15, files, folder), 8);
}

// A missing value means that no new name is suggested. Job-Post-Hero.png stays although its detail
// differs from the rule's, whereas the space in "Job-Post Hero-x" breaks the structure and brings
// a new name. WF2 keeps its own number although 4 is on offer.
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
        // The rule stores 1, but the suggestions carry 4: the number passed to the call is the one
        // used.
        const FolderNamingRule rule{"Job", "Post", c.detail, 1, std::nullopt};
        EXPECT_EQ(SortingNameSuggestion::name(at(folder / c.file), rule, 4), c.expected) << c.file;
    }
    // a.png needs a new name, so the number is used, and 100,000 is out of range.
    EXPECT_EQ(thrownText([&] { SortingNameSuggestion::name(at(folder / "a.png"), banner(1), 100'000); }),
              "Số thứ tự đã vượt 99.999.");
}

namespace {

// Distinct inodes make it possible to tell which record an operation was planned from.
FileRecord identified(const FilePath& path, std::uint64_t inode) {
    return FileRecord{path, path.parent(), FileIdentity{7, inode, 100, Instant{5}}, std::nullopt, std::nullopt};
}

QStringList destinationNames(const OperationPlan& plan) {
    QStringList names;
    for (const PlannedOperation& operation : plan.operations) names.append(operation.destination.name());
    return names;
}

} // namespace

TEST(FolderNaming, PlanNumbersTheFilesInPathOrderAsOneBatch) {
    // Sorted and without the repeat, a, b and c take 99,997 to 99,999, the last number allowed.
    // Counting b.png twice would need 100,000 and the plan would be refused. The extension keeps
    // its case, as .PNG shows.
    const std::vector<FileRecord> records{identified(folder / "b.png", 2), identified(folder / "a.jpg", 1),
                                          identified(folder / "c.PNG", 3), identified(folder / "b.png", 9)};
    const OperationPlan plan = FolderNaming::plan(records, folder, banner(99'997));
    EXPECT_EQ(destinationNames(plan),
              (QStringList{"Job-Post-Banner99997.jpg", "Job-Post-Banner99998.png", "Job-Post-Banner99999.PNG"}));
    for (const PlannedOperation& operation : plan.operations) {
        EXPECT_EQ(operation.batchID, plan.id);
        EXPECT_EQ(operation.type, OperationType::rename);
        EXPECT_EQ(operation.destination.parent(), folder);
        EXPECT_EQ(operation.reverses, std::nullopt);
    }
    // The first record of a repeated path is the one planned, with its own identity.
    EXPECT_EQ(plan.operations[1].source, folder / "b.png");
    // The expected identity holds inode 2, not the 9 of the later record for the same path.
    EXPECT_EQ(plan.operations[1].expected, records[0].identity);
    EXPECT_NE(plan.operations[0].id, plan.operations[1].id);
}

// Numbers follow the order a person reads the names in, digits by their value: Post2 is numbered before
// Post10, whatever the letter case.
TEST(FolderNaming, PlanNumbersInTheOrderAPersonReadsTheNames) {
    // Plain character order would put "Post10" before "Post2", and "Post 9" before "post 10" only
    // because of its capital letter.
    const struct {
        std::vector<const char*> names;
        QStringList planned; // the sources, in the order numbered
    } cases[] = {
        {{"Post10.png", "Post2.png", "Post1.png"}, {"Post1.png", "Post2.png", "Post10.png"}},
        {{"post 10.png", "Post 9.png", "post 100.png"}, {"Post 9.png", "post 10.png", "post 100.png"}},
        {{"b2.png", "a10.png", "a9.png"}, {"a9.png", "a10.png", "b2.png"}},
    };
    for (const auto& c : cases) {
        std::vector<FileRecord> records;
        std::uint64_t inode = 0;
        for (const char* name : c.names) records.push_back(identified(folder / QString::fromUtf8(name), ++inode));
        const OperationPlan plan = FolderNaming::plan(records, folder, banner(1));
        QStringList sources;
        for (const PlannedOperation& operation : plan.operations) sources << operation.source.name();
        EXPECT_EQ(sources, c.planned);
        EXPECT_EQ(destinationNames(plan),
                  (QStringList{"Job-Post-Banner1.png", "Job-Post-Banner2.png", "Job-Post-Banner3.png"}));
    }
}

TEST(FolderNaming, PlanRefusesBeforeNamingAnything) {
    // The loop includes its upper bound, so it makes 10,001 records, one more than a plan accepts.
    // The last check drops one and must succeed.
    std::vector<FileRecord> tooMany;
    for (int i = 0; i <= 10'000; ++i) tooMany.push_back(at(folder / QString("f%1.png").arg(i)));
    // Three files starting at 99,998 would need 100,000. Starting at the largest 64-bit value,
    // adding the count would overflow, so the range has to be checked before any addition.
    const std::vector<FileRecord> three{at(folder / "a.png"), at(folder / "b.png"), at(folder / "c.png")};
    struct Case {
        const char* what;
        std::vector<FileRecord> records;
        FolderNamingRule rule;
        QString message;
    } cases[] = {
        {"nothing chosen", {}, banner(1), "Chọn tệp trong cùng một thư mục để đổi tên."},
        {"two folders",
         {at(folder / "a.png"), at(folder / "Sub/b.png")},
         banner(1),
         "Chọn tệp trong cùng một thư mục để đổi tên."},
        {"10,001 files", tooMany, banner(1), "Chọn tệp trong cùng một thư mục để đổi tên."},
        {"the last number past 99,999", three, banner(99'998), "Số thứ tự đã vượt 99.999."},
        {"a first number of 0", three, banner(0), "Số thứ tự đã vượt 99.999."},
        {"a first number too large to add to", three, banner(std::numeric_limits<std::int64_t>::max()),
         "Số thứ tự đã vượt 99.999."},
        {"a part holding a dot", three, FolderNamingRule{"Job", "1.2", "Banner", 1, std::nullopt},
         "Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(thrownText([&] { FolderNaming::plan(c.records, folder, c.rule); }), c.message) << c.what;
    }
    EXPECT_EQ(FolderNaming::plan(std::vector<FileRecord>(tooMany.begin(), tooMany.end() - 1), folder, banner(1))
                  .operations.size(),
              10'000u);
}

TEST(FolderNaming, PlanUnderAnUnnumberedRuleNumbersTheNamesItWouldRepeat) {
    // a.png and b.png would both become Job-Post-Banner.png, so the second gets _2. c.jpg keeps
    // the bare name because its extension already makes it different.
    const std::vector<FileRecord> records{at(folder / "a.png"), at(folder / "b.png"), at(folder / "c.jpg")};
    // The stored number is ignored, even one no numbered name could carry.
    const OperationPlan plan = FolderNaming::plan(records, folder, banner(-5, false));
    EXPECT_EQ(destinationNames(plan),
              (QStringList{"Job-Post-Banner.png", "Job-Post-Banner_2.png", "Job-Post-Banner.jpg"}));
}

// The versions of one name are named in the order of what they are, so that the later name is the
// later version with numbering on or off; other names keep the order a person reads them in.
TEST(FolderNaming, PlanNamesVersionsInTheOrderTheyCameIn) {
    // Within a family the bare name comes first, then v numbers by value, then final. Reading
    // order alone would put Post_final before Post_v1. "final_v2" falls between "final" and
    // "final2". In the last case b_v1 moves ahead of b_final, but the family stays between a.png
    // and c_final.png.
    const struct {
        std::vector<const char*> names;
        QStringList planned; // the sources, in the order named
    } cases[] = {
        {{"Post_final.png", "Post_final2.png", "Post_v1.png", "Post_v2.png"},
         {"Post_v1.png", "Post_v2.png", "Post_final.png", "Post_final2.png"}},
        {{"logo v10.png", "logo v9.png", "Logo.png", "logo FINAL.png"},
         {"Logo.png", "logo v9.png", "logo v10.png", "logo FINAL.png"}},
        {{"banner_final_v2.png", "banner_final.png", "banner copy.png", "banner_final2.png"},
         {"banner copy.png", "banner_final.png", "banner_final_v2.png", "banner_final2.png"}},
        // Families stay where their names put them; a lone name has no versions to order.
        {{"b_final.png", "a.png", "b_v1.png", "c_final.png"}, {"a.png", "b_v1.png", "b_final.png", "c_final.png"}},
    };
    for (const auto& c : cases) {
        std::vector<FileRecord> records;
        std::uint64_t inode = 0;
        for (const char* name : c.names) records.push_back(identified(folder / QString::fromUtf8(name), ++inode));
        // Both modes run on the same records, since the order must not depend on whether the names
        // carry numbers.
        for (const bool numbered : {true, false}) {
            const OperationPlan plan = FolderNaming::plan(records, folder, banner(1, numbered));
            QStringList sources;
            for (const PlannedOperation& operation : plan.operations) sources << operation.source.name();
            EXPECT_EQ(sources, c.planned) << (numbered ? "numbered" : "unnumbered");
        }
    }
    std::vector<FileRecord> versions;
    for (const char* name : {"Post_final.png", "Post_final2.png", "Post_v1.png", "Post_v2.png"}) {
        versions.push_back(identified(folder / QString::fromUtf8(name), versions.size() + 1));
    }
    // All four sources want the same name, so the suffixes follow version order: Post_v1 gets the
    // bare name and Post_final2 gets _4.
    EXPECT_EQ(destinationNames(FolderNaming::plan(versions, folder, banner(1, false))),
              (QStringList{"Job-Post-Banner.png", "Job-Post-Banner_2.png", "Job-Post-Banner_3.png",
                           "Job-Post-Banner_4.png"}));
}

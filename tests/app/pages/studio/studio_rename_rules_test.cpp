/*
 * Pins the pure functions behind the Studio rename fields and the batch rename tool: each test
 * builds a naming rule, file records or a plan by hand and compares the value returned. Most tests
 * walk a table of cases, with SCOPED_TRACE naming the row that failed. A rule and a file give an
 * expected name; a checked plan then counts as ready while it still produces that name for that
 * file. Nothing is shared between tests and no file is read, so the paths serve as plain text. The
 * expected user texts are compared word for word, so rewording one in the app means changing it
 * here too.
 */
#include "app/pages/studio/studio_rename_rules.h"

#include "../../view_model/view_model_harness.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;
using namespace kivo::StudioRenameRules;

namespace {

// All records made here carry the same identity, size and time and differ by path alone. Two calls
// with one path therefore describe the same file, which lets the cases below build a record again
// instead of passing it around.
FileRecord ruleFile(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 7, 2048, Instant{1'700'000'000}}, std::nullopt, std::nullopt};
}

FolderNamingRule rule(const QString& job, const QString& purpose, const QString& detail, std::int64_t number,
                      bool numbered) {
    return FolderNamingRule{job, purpose, detail, number, numbered};
}

// A plan of exactly one rename, the shape that the ready check expects. Use planOf({}) directly
// for the plan without operations.
OperationPlan renameOf(const QString& source, const QString& destination) {
    return planOf({fileOperation(OperationType::rename, source, destination)});
}

} // namespace

TEST(StudioRenameRulesTest, TheImageAreaTakesWhatTheRowsBelowLeaveButKeepsItsPicture) {
    struct Case {
        double offered;
        bool undo;
        double height;
    };
    // Without undo the rows below take 270, so 380 leaves 110 and 415 leaves 145. Undo takes 38
    // more: 415 - 308 = 107. The result stays between 96 and 145, so an offer of 0 still gives 96
    // and 600 gives no more than 145. The offers 366 and 308 with undo sit at or below the point
    // where the lower bound takes over.
    for (const Case& test : std::vector<Case>{{0, false, 96},
                                              {200, false, 96},
                                              {308, true, 96},
                                              {366, false, 96},
                                              {380, false, 110},
                                              {415, false, 145},
                                              {415, true, 107},
                                              {600, false, 145}}) {
        SCOPED_TRACE(::testing::Message() << test.offered << (test.undo ? " with undo" : ""));
        EXPECT_EQ(imageAreaHeight(test.offered, test.undo), test.height);
    }
}

TEST(StudioRenameRulesTest, ADraftedPartIsKeptAsTypedAndTheNumberStartsOver) {
    const FolderNamingRule current = rule("LM", "Social", "Post", 12, true);
    // The spaces around the typed text must survive, because trimming while the user types would
    // fight the field. Changing a part starts another series of names, so 12 goes back to 1.
    EXPECT_EQ(drafted(current, RulePart::purpose, QStringLiteral(" Cover ")), rule("LM", " Cover ", "Post", 1, true));
    // Emptying a part is a draft like any other: it is stored as empty and also restarts the
    // number.
    EXPECT_EQ(drafted(current, RulePart::job, QStringLiteral("")), rule("", "Social", "Post", 1, true));
    EXPECT_EQ(rulePart(QStringLiteral("detail")), RulePart::detail);
    // The number belongs to the rule but is not a text part, so its key finds no part.
    EXPECT_EQ(rulePart(QStringLiteral("nextNumber")), std::nullopt);
}

TEST(StudioRenameRulesTest, ExpectedNameKeepsTheExtensionAsWritten) {
    const FolderNamingRule numbered = rule("LM", "Social", "Post", 3, true);
    // The extension is copied from the file without lowering its case: IMG_1.PNG ends in .PNG. A
    // file without one, as in the next case, gets no trailing dot.
    EXPECT_EQ(expectedName(numbered, ruleFile("/p/Social/IMG_1.PNG")), "LM-Social-Post3.PNG");
    EXPECT_EQ(expectedName(numbered, ruleFile("/p/Social/notes")), "LM-Social-Post3");
    // A dot inside a part yields no name at all instead of a cleaned one. The number has a limit
    // too: 100'000 is refused, and the batch table below shows 99'999 as the last one accepted.
    EXPECT_EQ(expectedName(rule("LM", "So.cial", "Post", 3, true), ruleFile("/p/Social/a.png")), std::nullopt);
    EXPECT_EQ(expectedName(rule("LM", "Social", "Post", 100'000, true), ruleFile("/p/Social/a.png")), std::nullopt);
}

TEST(StudioRenameRulesTest, ReadyOnlyForTheFilesCheckedPlanStillGivingTheFieldsName) {
    const FileRecord file = ruleFile("/p/Social/a.png");
    const QString target = QStringLiteral("LM-Social-Post3.png");
    const OperationPlan plan = renameOf(file.id(), "/p/Social/" + target);
    // Same target name but another source. It differs from the plan above only in the file it
    // moves, so its row fails for that reason alone.
    const OperationPlan other = renameOf("/p/Social/b.png", "/p/Social/" + target);
    struct Case {
        const char* name;
        std::optional<OperationPlan> plan;
        std::vector<ValidationResult> checks;
        std::optional<QString> expected;
        bool ready;
        // Whether the dimmed confirm button needs a reason of its own: nothing else on screen says why.
        bool saysWhy;
    };
    // Readiness needs all of these together: a plan, its operation on this very file, checks that
    // are present and pass, and a target equal to the name the fields give now. Each row breaks
    // one of them, apart from the last, which breaks two. Empty checks count as not checked, not
    // as passed.
    const std::vector<Case> cases = {
        {"ready", plan, passing(plan), target, true, false},
        {"no plan", std::nullopt, passing(plan), target, false, false},
        {"another file's plan", other, passing(other), target, false, false},
        {"a plan without operations", planOf({}), {}, std::nullopt, false, false},
        {"a part changed after the review", plan, passing(plan), QStringLiteral("LM-Social-Box3.png"), false, true},
        {"no name from the fields", plan, passing(plan), std::nullopt, false, false},
        {"empty checks", plan, {}, target, false, false},
        {"an issue", plan, blocking(plan, 0, QStringLiteral("Destination already exists.")), target, false, false},
        {"an issue and a part changed", plan, blocking(plan, 0, QStringLiteral("Destination already exists.")),
         QStringLiteral("LM-Social-Box3.png"), false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ready(test.plan, test.checks, file, test.expected), test.ready);
        // A reason is due just when the plan would be ready but for a changed name. With Post3
        // reviewed and Box3 in the fields it is given; add a blocking issue and it stays empty,
        // since the issue is already there to explain the button.
        EXPECT_EQ(notReadyReason(test.plan, test.checks, file, test.expected).isEmpty(), !test.saysWhy);
    }
    EXPECT_EQ(notReadyReason(plan, passing(plan), file, QStringLiteral("LM-Social-Box3.png")),
              QStringLiteral("Tên đã sửa sau khi duyệt. Nhấn Enter hoặc “Sửa tên / xem lại” để duyệt tên mới."));
    // The target is reported as the last part of the destination path, without its folder, so it
    // can be compared directly with the expected name.
    EXPECT_EQ(planTargetName(plan), target);
    EXPECT_EQ(planTargetName(planOf({})), std::nullopt);
    EXPECT_EQ(issues(blocking(plan, 0, QStringLiteral("Destination already exists."))),
              QStringList{"Destination already exists."});
}

TEST(StudioRenameRulesTest, NextIDWalksTheListWithoutWrapping) {
    const std::vector<FileRecord> list = {ruleFile("/p/a.png"), ruleFile("/p/b.png"), ruleFile("/p/c.png")};
    struct Case {
        const char* file;
        std::optional<QString> next;
    };
    // The last file has no successor, and neither does a file that is not in the list. The lookup
    // goes by the whole path: /elsewhere/a.png is not taken for /p/a.png although the file names
    // agree.
    for (const Case& test : std::vector<Case>{{"/p/a.png", QStringLiteral("/p/b.png")},
                                              {"/p/b.png", QStringLiteral("/p/c.png")},
                                              {"/p/c.png", std::nullopt},
                                              {"/elsewhere/a.png", std::nullopt}}) {
        SCOPED_TRACE(test.file);
        EXPECT_EQ(nextID(list, ruleFile(test.file)), test.next);
    }
    EXPECT_EQ(nextID({}, ruleFile("/p/a.png")), std::nullopt);
}

// The batch tool's name, its buttons and, beside a review button that is off, why: checked in one table.
TEST(StudioRenameRulesTest, TheBatchToolsNameAndButtons) {
    const std::optional<FilePath> folder = FilePath::absolute("/p/Social");
    // The .jpg comes first although a.png would sort before it, so the table can tell the first
    // selected file from the first by name.
    const std::vector<FileRecord> two = {ruleFile("/p/Social/b.jpg"), ruleFile("/p/Social/a.png")};
    const FolderNamingRule numbered = rule("LM", "Social", "Post", 4, true);
    const QString chooseFiles = QStringLiteral("Chọn tệp bên dưới để đặt tên mới.");
    const QString overflow = QStringLiteral("Số thứ tự đã vượt 99.999.");
    struct Case {
        const char* name;
        FolderNamingRule rule;
        std::vector<FileRecord> selection;
        bool project;
        std::optional<FilePath> folder;
        BatchRename expected;
    };
    // In each expected value the first flag needs a valid name and a chosen folder; the second
    // needs selected files as well. The last text is empty exactly when the second flag is on.
    // With nothing selected the sample name ends in .png. A missing folder or project switches
    // both flags off but leaves the name visible, while a bad part or a number past 99'999 leaves
    // no name.
    const std::vector<Case> cases = {
        {"nothing selected",
         numbered,
         {},
         true,
         folder,
         {QStringLiteral("LM-Social-Post4.png"), true, false, chooseFiles}},
        {"the first selected file's extension",
         numbered,
         two,
         true,
         folder,
         {QStringLiteral("LM-Social-Post4.jpg"), true, true, ""}},
        {"numbering off",
         rule("LM", "Social", "Post", 4, false),
         two,
         true,
         folder,
         {QStringLiteral("LM-Social-Post.jpg"), true, true, ""}},
        {"the last number",
         rule("LM", "Social", "Post", 99'999, true),
         two,
         true,
         folder,
         {QStringLiteral("LM-Social-Post99999.jpg"), true, true, ""}},
        {"past the last number",
         rule("LM", "Social", "Post", 100'000, true),
         two,
         true,
         folder,
         {std::nullopt, false, false, overflow}},
        {"a dot in a part",
         rule("LM", "Social", "Post.2", 4, true),
         two,
         true,
         folder,
         {std::nullopt, false, false, "Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn."}},
        {"a file without extension",
         numbered,
         {ruleFile("/p/Social/README")},
         true,
         folder,
         {QStringLiteral("LM-Social-Post4"), true, true, ""}},
        {"all folders",
         numbered,
         two,
         true,
         std::nullopt,
         {QStringLiteral("LM-Social-Post4.jpg"), false, false,
          "Chọn một thư mục con ở trên (không phải “Tất cả thư mục”): mỗi thư mục có mẫu tên riêng."}},
        {"the waiting files, numbered",
         numbered,
         {ruleFile("/in/a.png"), ruleFile("/in/b.png"), ruleFile("/in/c.png")},
         false,
         std::nullopt,
         {QStringLiteral("LM-Social-Post4.png"), false, false,
          "Chọn một dự án ở trên: đổi tên hàng loạt đặt tên theo mẫu của một thư mục trong dự án."}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(batchRename(test.rule, test.selection, test.project, test.folder), test.expected);
    }
}

#include "view_model_harness.h"

#include "core/operations/plan_remainder.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

ProjectNameSuggestion suggestion() {
    const FilePath url = FilePath::absolute("/jobs/Cafe/Working/IMG_0001.png");
    return ProjectNameSuggestion{
        FileRecord{url, url.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt},
        Project::make(QStringLiteral("Cafe"), FilePath::absolute("/jobs/Cafe")), QStringLiteral("CAFE-Working-01.png")};
}

} // namespace

class ReviewTest : public ViewModelTest {
protected:
    // Opens `opened` as the review plan through a suggestion, answering both calls.
    std::unique_ptr<KivoViewModel> withReview(const OperationPlan& opened) {
        auto viewModel = started();
        viewModel->nameSuggestions()->prepareRename(suggestion());
        script->answer(0, opened);
        script->answer(1, passing(opened));
        script->calls.clear();
        return viewModel;
    }

    OperationPlan review = planOf(
        {renameTo("/jobs/Cafe/Working/CAFE-Working-01.png"), renameTo("/jobs/Cafe/Working/CAFE-Working-02.png")});
};

TEST_F(ReviewTest, APreparedPlanIsCheckedThenReplacesTheOpenOne) {
    auto viewModel = withReview(review);
    EXPECT_EQ(viewModel->review()->plan(), review);
    EXPECT_EQ(viewModel->review()->checks(), passing(review));
    const OperationPlan tray = planOf({fileMove("/in/a.png", "/jobs/Cafe/Working/a.png")});
    viewModel->quickMove()->setPlan(tray);

    const JournalEntry moved =
        journalEntry(fileMove("/in/b.png", "/jobs/Cafe/Working/b.png"), OperationStatus::completed);
    viewModel->history()->prepareRename(moved, QStringLiteral("Cafe menu.png"));
    EXPECT_EQ((script->arguments<std::pair<JournalEntry, QString>>(0)),
              std::pair(moved, QStringLiteral("Cafe menu.png")));
    const OperationPlan rename = planOf({renameTo("/jobs/Cafe/Working/Cafe menu.png")});
    script->answer(0, rename);
    EXPECT_EQ(viewModel->review()->plan(), review); // shown only once it is checked
    script->answer(1, blocking(rename, 0, QStringLiteral("Destination already exists: Cafe menu.png")));
    EXPECT_EQ(viewModel->review()->plan(), rename);
    EXPECT_EQ(viewModel->review()->checks(),
              blocking(rename, 0, QStringLiteral("Destination already exists: Cafe menu.png")));
    EXPECT_EQ(viewModel->quickMove()->plan(), tray);
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingReview, rename);

    viewModel->nameSuggestions()->prepareRename(suggestion());
    script->refuse(2, QStringLiteral("Dự án đã thay đổi. Hãy làm mới gợi ý tên."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Dự án đã thay đổi. Hãy làm mới gợi ý tên."));
    EXPECT_EQ(viewModel->review()->plan(), rename);
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(ReviewTest, KeepBothReplacesTheOpenPlanWithTheEnginesAnswer) {
    auto viewModel = withReview(review);
    const Uuid conflicting = review.operations[1].id;
    viewModel->review()->keepBoth(conflicting);
    EXPECT_EQ((script->arguments<std::pair<OperationPlan, Uuid>>(0)), std::pair(review, conflicting));

    OperationPlan resolved = review;
    resolved.operations[1].destination = FilePath::absolute("/jobs/Cafe/Working/CAFE-Working-02 2.png");
    script->answer(0, resolved);
    script->answer(1, passing(resolved));
    EXPECT_EQ(viewModel->review()->plan(), resolved);
    EXPECT_EQ(viewModel->review()->plan()->id, review.id);

    viewModel->review()->keepBoth(newUuid());
    script->refuse(2, QStringLiteral("Không xử lý trùng tên được cho thao tác hoặc thư mục này."));
    EXPECT_EQ(viewModel->review()->plan(), resolved);
    EXPECT_EQ(viewModel->error(), QStringLiteral("Không xử lý trùng tên được cho thao tác hoặc thư mục này."));
}

TEST_F(ReviewTest, SkippingTheLastOperationLeavesAnEmptyPlanOpen) {
    auto viewModel = withReview(planOf({renameTo("/jobs/Cafe/Working/CAFE-Working-01.png")}));
    const OperationPlan open = *viewModel->review()->plan();
    viewModel->review()->skipOperation(open.operations[0].id);
    const OperationPlan& previewed = script->arguments<OperationPlan>(0);
    EXPECT_EQ(previewed.id, open.id);
    EXPECT_TRUE(previewed.operations.empty());
    script->answer(0, std::vector<ValidationResult>{});
    ASSERT_TRUE(viewModel->review()->plan().has_value());
    EXPECT_TRUE(viewModel->review()->plan()->operations.empty());
    EXPECT_TRUE(viewModel->review()->checks().empty());
}

// A sheet dismissed while its plan is being changed stays dismissed.
TEST_F(ReviewTest, ADismissedReviewIsNotBroughtBackByALateAnswer) {
    struct Case {
        const char* name;
        std::function<void(KivoViewModel&, EngineScript&, const OperationPlan&)> changeAndAnswer;
    };
    const std::vector<Case> cases = {
        {"keep-both answered after",
         [](KivoViewModel& viewModel, EngineScript& engine, const OperationPlan& open) {
             viewModel.review()->keepBoth(open.operations[0].id);
             viewModel.review()->setPlan(std::nullopt);
             engine.answer(0, open);
         }},
        {"keep-both checked after",
         [](KivoViewModel& viewModel, EngineScript& engine, const OperationPlan& open) {
             viewModel.review()->keepBoth(open.operations[0].id);
             engine.answer(0, open);
             viewModel.review()->setPlan(std::nullopt);
             engine.answer(1, passing(open));
         }},
        {"skip checked after",
         [](KivoViewModel& viewModel, EngineScript& engine, const OperationPlan& open) {
             viewModel.review()->skipOperation(open.operations[0].id);
             viewModel.review()->setPlan(std::nullopt);
             engine.answer(0, std::vector<ValidationResult>{});
         }},
        {"rename edit answered after",
         [](KivoViewModel& viewModel, EngineScript& engine, const OperationPlan& open) {
             viewModel.review()->editRename(open.operations[0].id, QStringLiteral("CAFE-Menu.png"));
             viewModel.review()->dismiss();
             engine.answer(0, open);
         }},
        {"rename edit checked after",
         [](KivoViewModel& viewModel, EngineScript& engine, const OperationPlan& open) {
             viewModel.review()->editRename(open.operations[0].id, QStringLiteral("CAFE-Menu.png"));
             engine.answer(0, open);
             viewModel.review()->dismiss();
             engine.answer(1, passing(open));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = withReview(review);
        test.changeAndAnswer(*viewModel, *script, review);
        EXPECT_EQ(viewModel->review()->plan(), std::nullopt);
        EXPECT_FALSE(viewModel->busy());
        EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingReview, std::nullopt);
        viewModel->review()->execute();
        EXPECT_FALSE(script->methods().contains("run"));
    }
}

// The sheet's actions wait for the one running: a second press reaches no engine.
TEST_F(ReviewTest, SheetActionsAreIgnoredWhileAnotherActionRuns) {
    auto viewModel = withReview(review);
    viewModel->review()->keepBoth(review.operations[0].id);
    ASSERT_TRUE(viewModel->busy());
    viewModel->review()->editRename(review.operations[1].id, QStringLiteral("CAFE-Menu.png"));
    viewModel->review()->keepBoth(review.operations[1].id);
    viewModel->review()->skipOperation(review.operations[1].id);
    viewModel->review()->execute();
    EXPECT_EQ(script->methods(), QStringList{"keepBoth"});
    EXPECT_EQ(viewModel->review()->plan(), review);
}

// The sheet's list follows the checks by operation id: a skipped operation's row goes, the others
// stay where they are with their new values, and the ids views pass back reach the actions.
TEST_F(ReviewTest, TheCheckListFollowsTheChecksByOperationId) {
    auto viewModel = withReview(review);
    KeyedListModel& rows = *viewModel->review()->checkList();
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.get(0), ViewRows::check(passing(review)[0], {}, 0));
    EXPECT_EQ(rows.get(1), ViewRows::check(passing(review)[1], {}, 0));

    int resets = 0;
    int removed = 0;
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&rows, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    viewModel->review()->skipOperationById(uuidText(review.operations[0].id));
    const OperationPlan rest = script->arguments<OperationPlan>(0);
    const auto blocked = blocking(rest, 0, QStringLiteral("Hai tệp có cùng đường dẫn đích."));
    script->answer(0, blocked);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.get(0), ViewRows::check(blocked[0], {}, 1));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(resets, 0);

    viewModel->review()->keepBothById(uuidText(review.operations[1].id));
    viewModel->review()->editRenameById(QStringLiteral("not an id"), QStringLiteral("CAFE-Menu.png"));
    EXPECT_EQ((script->arguments<std::pair<OperationPlan, Uuid>>(1)), std::pair(rest, review.operations[1].id));
    script->answer(1, rest);
    script->answer(2, passing(rest));
    viewModel->review()->editRenameById(uuidText(review.operations[1].id), QStringLiteral("CAFE-Menu.png"));
    EXPECT_EQ(script->methods(), (QStringList{"preview", "keepBoth", "preview", "editRename"}));
}

// Operations refused for one reason leave the plan with one press on any of their rows; the rest,
// and operations refused for another reason, stay.
TEST_F(ReviewTest, OperationsRefusedAlikeAreSkippedTogether) {
    const QString otherDisk = QStringLiteral("Chưa hỗ trợ chuyển khác ổ đĩa. Đã giữ nguyên tệp.");
    const OperationPlan plan =
        planOf({fileMove("/in/a.png", "/mnt/Cafe/a.png"), fileMove("/in/b.png", "/jobs/Cafe/b.png"),
                fileMove("/in/c.png", "/mnt/Cafe/c.png"), fileMove("/in/d.png", "/jobs/Cafe/d.png")});
    std::vector<ValidationResult> checks = passing(plan);
    checks[0].issue = otherDisk;
    checks[2].issue = otherDisk;
    checks[3].issue = QStringLiteral("Trùng tên: d.png đã tồn tại. Chưa ghi đè tệp nào.");
    auto viewModel = started();
    viewModel->nameSuggestions()->prepareRename(suggestion());
    script->answer(0, plan);
    script->answer(1, checks);
    script->calls.clear();

    const KeyedListModel& rows = *viewModel->review()->checkList();
    QStringList labels;
    for (int index = 0; index < rows.count(); ++index) {
        labels << rows.get(index).value(QStringLiteral("dropAlikeLabel")).toString();
    }
    EXPECT_EQ(labels, (QStringList{"Bỏ cả 2 tệp cùng lý do", "", "Bỏ cả 2 tệp cùng lý do", ""}));

    viewModel->review()->skipRefusedAlikeById(uuidText(plan.operations[2].id));
    ASSERT_EQ(script->methods(), QStringList{"preview"});
    const OperationPlan& rest = script->arguments<OperationPlan>(0);
    EXPECT_EQ(rest.id, plan.id);
    EXPECT_EQ(rest.operations, (std::vector{plan.operations[1], plan.operations[3]}));
    script->answer(0, std::vector{checks[1], checks[3]});
    EXPECT_EQ(viewModel->review()->plan()->operations, rest.operations);

    // A passing operation, or one that is not in the plan, drops nothing.
    viewModel->review()->skipRefusedAlikeById(uuidText(plan.operations[1].id));
    viewModel->review()->skipRefusedAlikeById(uuidText(plan.operations[0].id));
    EXPECT_EQ(script->calls.size(), 1u);
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(ReviewTest, RunningClosesTheSheetAtOnceAndHandsEveryOperationToTheEngine) {
    auto viewModel = started();
    viewModel->apply(liveRun()); // a real run, not a simulation
    viewModel->nameSuggestions()->prepareRename(suggestion());
    script->answer(0, review);
    script->answer(1, blocking(review, 0, QStringLiteral("Destination already exists: CAFE-Working-01.png")));

    viewModel->review()->execute();
    EXPECT_EQ(viewModel->review()->plan(), std::nullopt);
    // Saved until the run answers: should the program end meanwhile, the next start finds what it was
    // to do, and tells how far it got.
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingReview, review);
    EXPECT_EQ(script->arguments<OperationPlan>(2), review);
    EXPECT_FALSE(viewModel->review()->checks().empty()); // kept until the next preview

    const QString taken = QStringLiteral("Trùng tên: CAFE-Working-01.png đã tồn tại. Chưa ghi đè tệp nào.");
    const JournalEntry refused = refusedEntry(review.operations[0], taken);
    Snapshot run = liveRun({refused, journalEntry(review.operations[1], OperationStatus::completed)});
    script->answer(2, run);
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingReview, std::nullopt)
        << "the run answered; the journal tells what it did";
    ASSERT_TRUE(viewModel->actionFeedback().has_value());
    EXPECT_EQ(viewModel->actionFeedback()->name, QStringLiteral("CAFE-Working-02.png"));

    // What the run did not do opens again with its reason, under a new id from the engine; the alert
    // names the file.
    ASSERT_EQ(script->methods().mid(3), QStringList{"remainder"});
    EXPECT_EQ(script->arguments<OperationPlan>(3), review);
    const OperationPlan rest = PlanRemainder::of(review, run.history, now).plan;
    script->answer(3, rest);
    script->answer(4, blocking(rest, 0, taken));
    ASSERT_EQ(viewModel->review()->plan(), rest);
    ASSERT_EQ(rest.operations.size(), 1u);
    EXPECT_EQ(rest.operations[0].destination, review.operations[0].destination);
    EXPECT_NE(rest.operations[0].id, review.operations[0].id);
    EXPECT_EQ(viewModel->review()->checks(), blocking(rest, 0, taken));
    EXPECT_EQ(viewModel->error(), "source.png: " + taken);
    EXPECT_FALSE(viewModel->busy());
}

// A simulated run keeps the sheet open with the same choices, checked again, and says above its rows
// that nothing changed and what a real run would do, until the plan changes.
TEST_F(ReviewTest, ADryRunKeepsTheSheetAndSaysWhatARealRunWouldDo) {
    auto viewModel = withReview(review);
    viewModel->review()->execute(); // dry-run mode is on in a new document
    EXPECT_EQ(viewModel->review()->plan(), review) << "the sheet stays while it simulates";
    Snapshot dryRunAnswer;
    dryRunAnswer.messages = {QStringLiteral("Mô phỏng xong; chưa thay đổi tệp.")};
    script->answer(0, dryRunAnswer);
    EXPECT_EQ(viewModel->messages(), dryRunAnswer.messages);
    EXPECT_FALSE(viewModel->actionFeedback().has_value());
    ASSERT_EQ(script->calls.size(), 2u);
    EXPECT_EQ(script->arguments<OperationPlan>(1), review);
    script->answer(1, passing(review));
    EXPECT_EQ(viewModel->review()->plan(), review);
    EXPECT_EQ(viewModel->review()->dryRunNotice().text,
              QStringLiteral("Mô phỏng xong; chưa thay đổi tệp. Khi chạy thật, Kivo sẽ đổi tên %1 tệp như các "
                             "dòng bên dưới.\nChuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này.")
                  .arg(review.operations.size()));
    EXPECT_FALSE(viewModel->busy());

    viewModel->review()->skipOperation(review.operations[0].id);
    script->answer(2, passing(script->arguments<OperationPlan>(2)));
    EXPECT_FALSE(viewModel->review()->dryRunNotice().shown) << "about the plan as it ran";
}

TEST_F(ReviewTest, AFailedRunShowsNoFeedbackAndLeavesNoPlan) {
    auto viewModel = withReview(review);
    viewModel->apply(liveRun());
    viewModel->review()->execute();
    script->refuse(0, QStringLiteral("Không tìm thấy nhật ký thao tác tệp (journal.json) đi cùng dữ liệu này. Hãy "
                                     "khôi phục bản sao lưu nhật ký tương ứng."));
    EXPECT_EQ(viewModel->review()->plan(), std::nullopt);
    EXPECT_TRUE(viewModel->error().has_value());
    EXPECT_FALSE(viewModel->actionFeedback().has_value());
}

/*
 * Tests the rules behind the plan review page: how checks are counted, which name a field shows,
 * when keeping both files is offered, when the plan may run and what is asked before closing. The
 * rules are called directly on values, mainly a list of checks, each a planned operation with an
 * optional issue, and the typed names keyed by operation id. A typed name stays apart from the
 * operation until the plan carries it, and the rules for editing and running compare the two.
 */
#include "app/pages/plan_review/plan_review_rules.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The source is the same IMG_0412.png each time, and only the destination name varies. Each call
// makes a new id, so a typed name belongs to one made operation and not to another with the same
// arguments.
PlannedOperation operationTo(OperationType type, const QString& destination) {
    PlannedOperation made;
    made.id = newUuid();
    made.batchID = newUuid();
    made.type = type;
    made.source = FilePath::absolute(QStringLiteral("/home/me/Projects/Lumen/Working/IMG_0412.png"));
    made.destination = FilePath::absolute(QStringLiteral("/home/me/Projects/Lumen/Working/") + destination);
    return made;
}

// Without an issue the check is clean; any issue, even an empty text, makes it a blocked one.
ValidationResult checked(const PlannedOperation& operationTo, std::optional<QString> issue = std::nullopt) {
    return ValidationResult{operationTo, std::move(issue)};
}

// Kept in English, since the rule for keeping both reads the untranslated wording.
const QString nameConflict = QStringLiteral("Name conflict: poster.png already exists. Nothing was overwritten.");

} // namespace

TEST(PlanReviewRules, TheTitleSaysWhetherTheRunIsADryRun) {
    EXPECT_EQ(PlanReviewRules::title(true), QStringLiteral("Xem thử"));
    EXPECT_EQ(PlanReviewRules::title(false), QStringLiteral("Duyệt thay đổi"));
}

TEST(PlanReviewRules, CountsSplitTheChecksByWhetherTheyCarryAnIssue) {
    // The same operation is used for all checks, because the counts look only at whether an issue
    // is present.
    const PlannedOperation rename = operationTo(OperationType::rename, QStringLiteral("LUMEN-Poster.png"));
    const struct {
        const char* name;
        std::vector<ValidationResult> checks;
        PlanReviewRules::Counts counts;
    } cases[] = {
        {"no checks", {}, {0, 0}},
        {"all clean", {checked(rename), checked(rename)}, {2, 0}},
        {"one blocked among clean", {checked(rename), checked(rename, nameConflict), checked(rename)}, {2, 1}},
        // An empty text is still an issue the validator gave.
        {"an empty issue", {checked(rename, QString())}, {0, 1}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(PlanReviewRules::counts(test.checks), test.counts) << test.name;
    }
}

TEST(PlanReviewRules, TheFieldShowsTheTypedNameAndAnEditPendsUntilThePlanCarriesIt) {
    const PlannedOperation rename = operationTo(OperationType::rename, QStringLiteral("LUMEN-Poster.png"));
    const QString planned = PlanReviewRules::plannedName(rename);
    ASSERT_EQ(planned, QStringLiteral("LUMEN-Poster.png"));
    // An edit is pending exactly when the shown name differs from the planned one. A cleared field
    // therefore counts as an edit and stays empty; it does not fall back to the planned name.
    const struct {
        const char* name;
        PlanReviewRules::TypedNames names;
        QString current;
        bool pending;
    } cases[] = {
        {"nothing typed", {}, planned, false},
        {"typed for another operation", {{newUuid(), QStringLiteral("x.png")}}, planned, false},
        {"typed a new name", {{rename.id, QStringLiteral("LUMEN-Cover.png")}}, QStringLiteral("LUMEN-Cover.png"), true},
        {"typed the planned name back", {{rename.id, planned}}, planned, false},
        {"cleared the field", {{rename.id, QString()}}, QString(), true},
        // Plain text: a change of case alone is an edit.
        {"changed the case",
         {{rename.id, QStringLiteral("lumen-poster.png")}},
         QStringLiteral("lumen-poster.png"),
         true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(PlanReviewRules::currentName(rename.id, planned, test.names), test.current) << test.name;
        EXPECT_EQ(PlanReviewRules::pendingEdit(rename.id, planned, test.names), test.pending) << test.name;
    }
}

TEST(PlanReviewRules, OnlyConflictsOfNamesOrDestinationsOfferToKeepBoth) {
    // The offer hangs on the words of the issue, so rewording a conflict message can silently take
    // the offer away.
    const struct {
        QString issue;
        bool offered;
    } cases[] = {
        {nameConflict, true},
        {QStringLiteral("Two files share a destination in this batch."), true},
        {QStringLiteral("Possibly active — left untouched."), false},
        {QStringLiteral("Source changed after preview. Scan again."), false},
        // The tests are case-sensitive, on the untranslated text.
        {QStringLiteral("Name Conflict: poster.png"), false},
        {QStringLiteral("Trùng tên: poster.png"), false},
        {QString(), false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(PlanReviewRules::offersKeepBoth(test.issue), test.offered) << test.issue.toStdString();
    }
    // Whether the offer can be used depends on the type alone: moves and renames can keep both, an
    // undo cannot.
    EXPECT_TRUE(PlanReviewRules::keepBothEnabled(OperationType::move));
    EXPECT_TRUE(PlanReviewRules::keepBothEnabled(OperationType::rename));
    EXPECT_FALSE(PlanReviewRules::keepBothEnabled(OperationType::undo));
}

// Whether "Thực hiện…" may be pressed and, beside it while it may not, why, naming the files it is
// about; nothing beside it while it may, nor while the view model is busy.
TEST(PlanReviewRules, ThePlanRunsOnlyWhenIdleNotEmptyUnblockedAndWithoutPendingEditsAndSaysWhyNot) {
    const PlannedOperation move = operationTo(OperationType::move, QStringLiteral("poster.png"));
    PlannedOperation rename = operationTo(OperationType::rename, QStringLiteral("LUMEN-Poster.png"));
    // A source of its own, because the reasons name files by their source: the expected texts say
    // IMG_0412.png and cover.png, not the destination names.
    rename.source = FilePath::absolute(QStringLiteral("/home/me/Projects/Lumen/Working/cover.png"));
    const std::vector<ValidationResult> clean{checked(move), checked(rename)};
    const QString blockedPoster = QStringLiteral("Chưa thực hiện được: tệp IMG_0412.png bị chặn, lý do ở dòng của tệp. "
                                                 "Bỏ qua, hoặc xử lý lý do rồi bấm “Kiểm tra lại”.");
    const QString typedCover =
        QStringLiteral("Bấm “Cập nhật” để dùng tên vừa gõ cho tệp cover.png, hoặc gõ lại tên cũ.");
    // The cases also fix which reason comes first. Being busy silences all of them, even with a
    // blocked file; a pending edit is named before a blocked file, with a space between the two
    // sentences. A file that changed moments ago gets its own text about waiting instead of the
    // one about blocked files.
    const struct {
        const char* name;
        bool busy;
        std::vector<ValidationResult> checks;
        PlanReviewRules::TypedNames names;
        bool runs;
        QString reason;
    } cases[] = {
        {"clean", false, clean, {}, true, ""},
        {"busy", true, clean, {}, false, ""},
        {"busy, one blocked", true, {checked(move, nameConflict), checked(rename)}, {}, false, ""},
        {"nothing left", false, {}, {}, false, "Không còn thay đổi nào để thực hiện."},
        {"one blocked", false, {checked(move, nameConflict), checked(rename)}, {}, false, blockedPoster},
        {"two blocked",
         false,
         {checked(move, nameConflict), checked(rename, nameConflict)},
         {},
         false,
         "Chưa thực hiện được: 2 tệp (IMG_0412.png, cover.png) bị chặn, lý do ở dòng của tệp. Bỏ qua, hoặc xử lý lý "
         "do rồi bấm “Kiểm tra lại”."},
        {"one changed moments ago",
         false,
         {checked(move, SafetyValidator::possiblyActive), checked(rename)},
         {},
         false,
         "Chờ tệp IMG_0412.png đứng yên đủ 30 giây; Kivo tự kiểm tra lại."},
        {"an edit pending", false, clean, {{rename.id, QStringLiteral("LUMEN-Cover.png")}}, false, typedCover},
        {"an edit pending beside a blocked one",
         false,
         {checked(move, nameConflict), checked(rename)},
         {{rename.id, QStringLiteral("LUMEN-Cover.png")}},
         false,
         typedCover + u' ' + blockedPoster},
        {"the planned name typed back", false, clean, {{rename.id, QStringLiteral("LUMEN-Poster.png")}}, true, ""},
        // A name kept for an operation no longer in the plan holds nothing back.
        {"typed for a skipped operation", false, {checked(move)}, {{rename.id, QStringLiteral("x.png")}}, true, ""},
    };
    // Both rules get the same input and must agree. A plan that may run has no reason, but an
    // empty reason does not mean that it may run, since a busy page gives none either.
    for (const auto& test : cases) {
        EXPECT_EQ(PlanReviewRules::canExecute(test.busy, test.checks, test.names), test.runs) << test.name;
        EXPECT_EQ(PlanReviewRules::executeBlockedReason(test.busy, test.checks, test.names), test.reason) << test.name;
    }
}

// Closing on what a run left undone names those files, says what kept them from happening (a refusal,
// or a run the program did not see to its end, which never reached them) and what closing does to them.
TEST(PlanReviewRules, TheQuestionBeforeClosingNamesTheFilesLeftAndWhy) {
    using enum PlanReviewRules::LeftBy;
    // Gets its own source so that the question about two files can show two different names.
    PlannedOperation second = operationTo(OperationType::rename, QStringLiteral("b.png"));
    second.source = FilePath::absolute(QStringLiteral("/home/me/Projects/Lumen/Working/cover.png"));
    const std::vector<ValidationResult> one{checked(operationTo(OperationType::rename, QStringLiteral("a.png")))};
    // The second check carries an issue, yet the question reads the same way: it asks about all
    // files left, blocked or not.
    const std::vector<ValidationResult> two{one.front(), checked(second, nameConflict)};
    // A copy that differs only in type, which turns the interrupted run in the question from one
    // of renames into one of moves.
    PlannedOperation moved = second;
    moved.type = OperationType::move;
    struct Case {
        const char* name;
        std::vector<ValidationResult> checks;
        PlanReviewRules::LeftBy leftBy;
        QString question;
    };
    // A single file is named without a number, while two are counted and then listed in brackets.
    // After a refusal the question does not name the kind of run; after an interruption it does.
    const std::vector<Case> cases = {
        {"a refused rename", one, refusal,
         "Lượt vừa chạy chưa thực hiện được tệp IMG_0412.png. Đóng lúc này sẽ bỏ các thay đổi đó; tệp vẫn ở nguyên "
         "chỗ cũ."},
        {"two refused", two, refusal,
         "Lượt vừa chạy chưa thực hiện được 2 tệp (IMG_0412.png, cover.png). Đóng lúc này sẽ bỏ các thay đổi đó; tệp "
         "vẫn ở nguyên chỗ cũ."},
        {"renames never reached, one of them blocked since", two, interruption,
         "Lượt đổi tên trước bị gián đoạn khi chưa làm tới 2 tệp (IMG_0412.png, cover.png). Đóng lúc này sẽ bỏ các "
         "thay đổi đó; tệp vẫn ở nguyên chỗ cũ."},
        {"a move never reached",
         {checked(moved)},
         interruption,
         "Lượt chuyển tệp trước bị gián đoạn khi chưa làm tới tệp cover.png. Đóng lúc này sẽ bỏ các thay đổi đó; tệp "
         "vẫn ở nguyên chỗ cũ."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(PlanReviewRules::closeQuestion(test.checks, test.leftBy), test.question);
    }
}

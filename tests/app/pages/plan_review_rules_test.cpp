/*
 * Checks the rules behind a plan review page as plain functions, with no fixture and no state
 * carried between tests. Two helpers build a planned operation and wrap it in a validation result;
 * the tests pass lists of these, with a map of typed names keyed by operation id, to the rules for
 * counting, naming, offering to keep both and running. Most tests walk a table of cases and print
 * the row's name or text on failure.
 */
#include "app/pages/plan_review_rules.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Each call makes fresh ids, so two operations built here never answer to the same typed name. The
// source is the same for all of them; only the type and the destination's last part vary.
PlannedOperation operationTo(OperationType type, const QString& destination) {
    PlannedOperation made;
    made.id = newUuid();
    made.batchID = newUuid();
    made.type = type;
    made.source = FilePath::absolute(QStringLiteral("/home/me/Projects/Lumen/Working/IMG_0412.png"));
    made.destination = FilePath::absolute(QStringLiteral("/home/me/Projects/Lumen/Working/") + destination);
    return made;
}

// Leaving out the issue means the check passed. Passing a QString, even a null one, makes the
// optional hold a value and so counts as an issue.
ValidationResult checked(const PlannedOperation& operationTo, std::optional<QString> issue = std::nullopt) {
    return ValidationResult{operationTo, std::move(issue)};
}

// The keep-both rule matches this text with its case, so its opening words must stay exactly as
// they are. Other tests use it just as an ordinary blocking issue.
const QString nameConflict = QStringLiteral("Name conflict: poster.png already exists. Nothing was overwritten.");

} // namespace

TEST(PlanReviewRules, TheTitleSaysWhetherTheRunIsSimulated) {
    EXPECT_EQ(PlanReviewRules::title(true), QStringLiteral("Xem thử"));
    EXPECT_EQ(PlanReviewRules::title(false), QStringLiteral("Duyệt thay đổi"));
}

// The first count is of checks without an issue, the second of checks with one: three checks with
// the middle one blocked give {2, 1}, not {3, 1}.
TEST(PlanReviewRules, CountsSplitTheChecksByWhetherTheyCarryAnIssue) {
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
    // The planned name is the destination's last part without its folder. This is an ASSERT
    // because the rows below compare against it.
    ASSERT_EQ(planned, QStringLiteral("LUMEN-Poster.png"));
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
        // A missing entry falls back to the planned name, but an entry holding an empty text does
        // not: the field then shows nothing and the edit is pending.
        EXPECT_EQ(PlanReviewRules::currentName(rename.id, planned, test.names), test.current) << test.name;
        EXPECT_EQ(PlanReviewRules::pendingEdit(rename.id, planned, test.names), test.pending) << test.name;
    }
}

TEST(PlanReviewRules, OnlyConflictsOfNamesOrDestinationsOfferToKeepBoth) {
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
    // The issue's text decides whether the choice is offered, the operation's type whether it is
    // enabled. The two are tested apart because neither function takes the other's input.
    EXPECT_TRUE(PlanReviewRules::keepBothEnabled(OperationType::move));
    EXPECT_TRUE(PlanReviewRules::keepBothEnabled(OperationType::rename));
    EXPECT_FALSE(PlanReviewRules::keepBothEnabled(OperationType::undo));
}

TEST(PlanReviewRules, ThePlanRunsOnlyWhenIdleNotEmptyUnblockedAndWithoutPendingEdits) {
    const PlannedOperation move = operationTo(OperationType::move, QStringLiteral("poster.png"));
    const PlannedOperation rename = operationTo(OperationType::rename, QStringLiteral("LUMEN-Poster.png"));
    // Two operations, so that the rows can block or edit one while the other stays ready: a single
    // issue or pending edit must stop the whole plan.
    const std::vector<ValidationResult> clean{checked(move), checked(rename)};
    const struct {
        const char* name;
        bool busy;
        std::vector<ValidationResult> checks;
        PlanReviewRules::TypedNames names;
        bool runs;
    } cases[] = {
        {"clean", false, clean, {}, true},
        {"busy", true, clean, {}, false},
        {"nothing left", false, {}, {}, false},
        {"one blocked", false, {checked(move, nameConflict), checked(rename)}, {}, false},
        {"an edit pending", false, clean, {{rename.id, QStringLiteral("LUMEN-Cover.png")}}, false},
        {"the planned name typed back", false, clean, {{rename.id, QStringLiteral("LUMEN-Poster.png")}}, true},
        // A name kept for an operation no longer in the plan holds nothing back.
        {"typed for a skipped operation", false, {checked(move)}, {{rename.id, QStringLiteral("x.png")}}, true},
    };
    for (const auto& test : cases) {
        // The planned names are not passed in, so the rule derives them from the checks. That is
        // why typing LUMEN-Poster.png back for the rename still lets the plan run.
        EXPECT_EQ(PlanReviewRules::canExecute(test.busy, test.checks, test.names), test.runs) << test.name;
    }
}

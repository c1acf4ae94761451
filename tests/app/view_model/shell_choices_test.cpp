/*
 * Checks the small choices behind the shell's menu, popover and page: which batch an undo applies
 * to, and which one message is shown when several compete. The functions work on plain values
 * passed in, so no view model or engine is needed. Both kinds of choice go by precedence, and
 * nothing is returned when no candidate is left.
 */
#include "app/view_model/shell_choices.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The operation gets a new id each time; the batch id is what ties an entry to the list of
// batches.
JournalEntry entry(const Uuid& batch, OperationType type, OperationStatus status) {
    JournalEntry result;
    result.operation.id = newUuid();
    result.operation.batchID = batch;
    result.operation.type = type;
    result.status = status;
    return result;
}

TEST(ShellChoices, TheMenuUndoesTheNewestBatchWithACompletedMove) {
    const Uuid newest = newUuid();
    const Uuid middle = newUuid();
    const Uuid oldest = newUuid();
    // Newest first. The position in this list alone tells the age of a batch, as the entries below
    // are given no dates.
    const std::vector<Uuid> batches{newest, middle, oldest};
    struct Case {
        const char* what;
        std::vector<JournalEntry> history;
        std::optional<Uuid> expected;
    };
    // In the renames case the newest batch has only a rename and the middle one has no entries, so
    // the choice falls through both to the oldest. A failed or an undone move is passed over in
    // the same way.
    const std::vector<Case> cases{
        {"no history", {}, std::nullopt},
        {"renames alone are passed over",
         {entry(oldest, OperationType::move, OperationStatus::completed),
          entry(newest, OperationType::rename, OperationStatus::completed)},
         oldest},
        {"a move that did not complete does not count",
         {entry(newest, OperationType::move, OperationStatus::failed),
          entry(newest, OperationType::move, OperationStatus::undone),
          entry(middle, OperationType::move, OperationStatus::completed)},
         middle},
        {"the newest wins whatever the journal order",
         {entry(oldest, OperationType::move, OperationStatus::completed),
          entry(newest, OperationType::move, OperationStatus::completed)},
         newest},
        {"a batch the history does not list is never chosen",
         {entry(newUuid(), OperationType::move, OperationStatus::completed)},
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShellChoices::latestMoveBatch(batches, c.history), c.expected) << c.what;
    }
}

TEST(ShellChoices, ThePopoverPrefersThePendingUndoThenTheNewestUndoableBatch) {
    // The batches differ in their counts and in the closing flag; the expectations below treat
    // `done` as not undoable and the other two as undoable.
    HistoryBatch done{newUuid(), {}, {}, 0, 0, 0, 0, 1, false};
    HistoryBatch undoable{newUuid(), {}, {}, 1, 0, 0, 0, 0, true};
    HistoryBatch older{newUuid(), {}, {}, 1, 0, 0, 0, 0, true};
    const Uuid pending = newUuid();

    // The pending batch wins even though the list does not contain it.
    EXPECT_EQ(ShellChoices::popoverUndoBatch(pending, {undoable}), pending);
    // `done` comes first but is skipped; of the two that remain, the one nearer the front is
    // taken, so the list has to arrive newest first.
    EXPECT_EQ(ShellChoices::popoverUndoBatch(std::nullopt, {done, undoable, older}), undoable.id);
    EXPECT_EQ(ShellChoices::popoverUndoBatch(std::nullopt, {done}), std::nullopt);
}

TEST(ShellChoices, TheStartupFailureHidesTheErrorAndTheErrorHidesTheIssues) {
    const QString failure = QStringLiteral("Một bản Kivo khác đang chạy…");
    const QString error = QStringLiteral("boom");
    const QStringList issues{QStringLiteral("first"), QStringLiteral("second")};

    // The three calls that follow take away one source at a time, so each shows what the source
    // before it was hiding.
    EXPECT_EQ(ShellChoices::popoverNotice(failure, error, issues), failure);
    EXPECT_EQ(ShellChoices::popoverNotice(std::nullopt, error, issues), error);
    EXPECT_EQ(ShellChoices::popoverNotice(std::nullopt, std::nullopt, issues), issues.first());
    EXPECT_EQ(ShellChoices::popoverNotice(std::nullopt, std::nullopt, {}), std::nullopt);
}

TEST(ShellChoices, ThePageShowsTheErrorBeforeTheFirstIssue) {
    const QString error = QStringLiteral("boom");
    const QStringList issues{QStringLiteral("first"), QStringLiteral("second")};
    // The fields share names with the locals above: the table's values read the locals, while the
    // loop reads each case's own fields through `c`.
    const struct {
        const char* name;
        std::optional<QString> error;
        QStringList issues;
        std::optional<QString> shown;
    } cases[] = {
        {"error and issues", error, issues, error},
        {"issues only", std::nullopt, issues, issues.first()},
        {"neither", std::nullopt, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellChoices::problemText(c.error, c.issues), c.shown) << c.name;
    }
}

} // namespace
} // namespace kivo

#pragma once

#include "core/operations/journal_entry.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"
#include "core/studio/notice_line.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a plan's checks and its run said, read the same way by every action that runs a plan.
namespace kivo::PlanOutcome {

// What a real rename says when it did not happen and nothing names a reason.
inline const QString renameRefused = QStringLiteral("Không thể đổi tên tệp.");

// The plan's operations, in plan order, that the history records as completed.
std::vector<PlannedOperation> completed(const OperationPlan& plan, const std::vector<JournalEntry>& history);

// The plan's operations, in plan order, that the history records as failed, each with its error as
// the issue that kept it from happening.
std::vector<ValidationResult> refusals(const OperationPlan& plan, const std::vector<JournalEntry>& history);

// What kept the plan's operations from happening, as the history records it: one line per cause,
// naming its files (RunReport); none when every operation the history knows of happened.
QStringList problems(const OperationPlan& plan, const std::vector<JournalEntry>& history);

// What a plan's run is called in what is said of it: "đổi tên" when it only renames, "hoàn tác" when
// it only undoes, "chuyển tệp" otherwise.
QString runName(const std::vector<PlannedOperation>& operations);

// What the place a plan was run from says of it when the program ended amid the run: how many of its
// operations the journal shows done and how many are left, in the words of what the plan does
// (renames are renamed, moves moved). `done` and `left` count operations.
QString interrupted(const OperationPlan& plan, int done, int left);
// `interrupted` as a line of the start's notice: while `rest`, what the run left, waits where it was
// asked for and what the run did can still be undone; after that only how many were done stays said,
// or nothing when none was.
NoticeLine interruptedLine(const OperationPlan& plan, int done, const OperationPlan& rest);

// The first blocking issue of a preview, if any operation has one.
std::optional<QString> firstIssue(const std::vector<ValidationResult>& results);

// Whether a check refuses its operation only because the file is no longer the one planned: it can be
// planned again as it is now.
bool changedSincePlanned(const ValidationResult& check);

} // namespace kivo::PlanOutcome

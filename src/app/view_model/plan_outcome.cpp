/*
 * Matches a plan's operations against the journal's history and puts the result into lists and
 * Vietnamese sentences for the user. The lists of completed and refused operations both rest on
 * one lookup by operation id, and the problem lines are built from the refusals. The sentences
 * about an interrupted run take their verbs from the types of the plan's operations. Nothing is
 * kept between calls: each answer depends only on the plan, history, counts or checks passed in.
 */
#include "app/view_model/plan_outcome.h"

#include "core/operations/run_report.h"
#include "core/operations/safety_validator.h"

#include <QHash>

#include <algorithm>

namespace kivo::PlanOutcome {

namespace {

// The history's entries of the plan's operations, by operation id: a run of a few hundred moves is
// looked up in a history of thousands of entries once, not once per operation.
QHash<Uuid, const JournalEntry*> entriesOf(const OperationPlan& plan, const std::vector<JournalEntry>& history) {
    // The plan's ids are entered first with a null entry, so that the pass over the history can
    // skip entries of other plans. The pointers reach into `history` and hold only while that
    // vector is alive and unchanged.
    QHash<Uuid, const JournalEntry*> planned;
    for (const PlannedOperation& operation : plan.operations) {
        planned.insert(operation.id, nullptr);
    }
    // A later entry with the same operation id replaces an earlier one, so the last in the
    // history's order counts.
    for (const JournalEntry& entry : history) {
        if (const auto found = planned.find(entry.operation.id); found != planned.end()) {
            *found = &entry;
        }
    }
    return planned;
}

} // namespace

std::vector<PlannedOperation> completed(const OperationPlan& plan, const std::vector<JournalEntry>& history) {
    const QHash<Uuid, const JournalEntry*> entries = entriesOf(plan, history);
    std::vector<PlannedOperation> done;
    std::copy_if(plan.operations.begin(), plan.operations.end(), std::back_inserter(done),
                 [&](const PlannedOperation& operation) {
                     // Null for an operation the history has no entry of; it then counts as not
                     // completed.
                     const JournalEntry* entry = entries.value(operation.id);
                     return entry && entry->status == OperationStatus::completed;
                 });
    return done;
}

std::vector<ValidationResult> refusals(const OperationPlan& plan, const std::vector<JournalEntry>& history) {
    const QHash<Uuid, const JournalEntry*> entries = entriesOf(plan, history);
    std::vector<ValidationResult> refused;
    for (const PlannedOperation& operation : plan.operations) {
        const JournalEntry* entry = entries.value(operation.id);
        // An entry that failed without an error is left out: each result returned here carries an
        // issue, and `problems` dereferences it without asking.
        if (entry && entry->status == OperationStatus::failed && entry->error) {
            refused.push_back({operation, entry->error});
        }
    }
    return refused;
}

QStringList problems(const OperationPlan& plan, const std::vector<JournalEntry>& history) {
    std::vector<RunReport::Problem> named;
    for (const ValidationResult& refused : refusals(plan, history)) {
        named.push_back({refused.operation.source.name(), *refused.issue});
    }
    return RunReport::lines(named);
}

std::optional<QString> firstIssue(const std::vector<ValidationResult>& results) {
    // The order of `results` decides which issue is told when several operations are blocked; an
    // empty list has none.
    const auto blocked = std::find_if(results.begin(), results.end(),
                                      [](const ValidationResult& result) { return result.issue.has_value(); });
    return blocked == results.end() ? std::nullopt : blocked->issue;
}

namespace {

// What a plan's run was, what it did and what it had still to do, in its own words.
struct Words {
    QString run;
    QString done;
    QString notYet;
};

// An empty list answers false. `all_of` alone would answer true for it, and an empty plan would
// then be called a rename.
bool all(const std::vector<PlannedOperation>& operations, OperationType type) {
    return !operations.empty() &&
           std::ranges::all_of(operations, [&](const PlannedOperation& operation) { return operation.type == type; });
}

// One operation of another type is enough to fall through to the general words: two renames and
// one move are told as "chuyển tệp", and so is an empty list.
Words words(const std::vector<PlannedOperation>& operations) {
    if (all(operations, OperationType::rename)) {
        return {QStringLiteral("đổi tên"), QStringLiteral("đã đổi tên"), QStringLiteral("chưa đổi tên")};
    }
    if (all(operations, OperationType::undo)) {
        return {QStringLiteral("hoàn tác"), QStringLiteral("đã hoàn tác"), QStringLiteral("chưa hoàn tác")};
    }
    return {QStringLiteral("chuyển tệp"), QStringLiteral("đã chuyển"), QStringLiteral("chưa chuyển")};
}

} // namespace

QString runName(const std::vector<PlannedOperation>& operations) {
    return words(operations).run;
}

QString interrupted(const OperationPlan& plan, int done, int left) {
    const Words said = words(plan.operations);
    if (left == 0) {
        return QStringLiteral("Lượt %1 trước bị gián đoạn nhưng %2 đủ %3 tệp.").arg(said.run, said.done).arg(done);
    }
    // The two-text `arg` fills %1 and %2 in one pass; each `arg` after it fills the lowest marker
    // left, so their order must follow the numbers. For a rename with 3 done and 2 left, %3
    // becomes 3, %4 becomes 2 and %5 "chưa đổi tên".
    return QStringLiteral("Lượt %1 trước bị gián đoạn: %2 %3 tệp, còn %4 tệp %5. Các tệp còn lại ở đây để làm nốt.")
        .arg(said.run, said.done)
        .arg(done)
        .arg(left)
        .arg(said.notYet);
}

NoticeLine interruptedLine(const OperationPlan& plan, int done, const OperationPlan& rest) {
    const int left = int(rest.operations.size());
    // With nothing left to run, the line carries its text alone: no lasting text, no waiting plan
    // and no batch to undo.
    NoticeLine line{interrupted(plan, done, left), std::nullopt, std::nullopt, std::nullopt};
    if (left == 0) {
        return line;
    }
    const Words said = words(plan.operations);
    // An empty text, not an absent one, when nothing was done: the line is then still marked as
    // one that changes, but has nothing to say afterwards.
    line.lasting =
        done == 0 ? QString()
                  : QStringLiteral("Lượt %1 trước bị gián đoạn sau khi %2 %3 tệp.").arg(said.run, said.done).arg(done);
    line.rest = rest.id;
    // What the run did is the batch the journal keeps under the plan's id; an undo is undone by no one.
    if (done > 0 && !all(plan.operations, OperationType::undo)) {
        line.batch = plan.id;
    }
    return line;
}

bool changedSincePlanned(const ValidationResult& check) {
    // The issue must equal the validator's own text for a changed source; a check without an
    // issue, or with another one, answers false.
    return check.issue == SafetyValidator::sourceChanged;
}

} // namespace kivo::PlanOutcome

#include "app/view_model/plan_outcome.h"

#include <algorithm>

namespace kivo::PlanOutcome {

std::vector<PlannedOperation> completed(const OperationPlan& plan, const std::vector<JournalEntry>& history) {
    std::vector<PlannedOperation> done;
    std::copy_if(plan.operations.begin(), plan.operations.end(), std::back_inserter(done),
                 [&](const PlannedOperation& operation) {
                     return std::any_of(history.begin(), history.end(), [&](const JournalEntry& entry) {
                         return entry.operation.id == operation.id && entry.status == OperationStatus::completed;
                     });
                 });
    return done;
}

std::optional<QString> firstIssue(const std::vector<ValidationResult>& results) {
    const auto blocked = std::find_if(results.begin(), results.end(),
                                      [](const ValidationResult& result) { return result.issue.has_value(); });
    return blocked == results.end() ? std::nullopt : blocked->issue;
}

} // namespace kivo::PlanOutcome

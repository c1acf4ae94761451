/*
 * Compares a held plan with the journal and, if its run had begun, tells how far it got and hands
 * back the rest.
 */
#include "app/view_model/held_plan.h"

#include "app/view_model/history_feature.h"
#include "app/view_model/plan_outcome.h"
#include "core/operations/plan_remainder.h"

namespace kivo {

std::optional<InterruptedRun> interruptedRun(const OperationPlan& plan, HistoryFeature& history, ActionRunner& runner,
                                             Instant now) {
    PlanRemainder::Remainder left = PlanRemainder::of(plan, history.entries(), now);
    if (!left.ran) {
        return std::nullopt;
    }
    NoticeLine line = PlanOutcome::interruptedLine(plan, left.done, left.plan);
    // Copies the text before the line is moved into `history`; the alert below shows the same
    // words.
    InterruptedRun run{std::move(left.plan), line.text};
    history.tell(std::move(line));
    runner.setError(run.told);
    return run;
}

} // namespace kivo

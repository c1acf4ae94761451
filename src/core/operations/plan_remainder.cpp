/*
 * Builds a new plan, under a fresh id, from the operations that the journal does not show as
 * completed or undone, keeping their order.
 */
#include "core/operations/plan_remainder.h"

#include <QHash>
#include <QSet>

namespace kivo::PlanRemainder {

Remainder of(const OperationPlan& plan, const std::vector<JournalEntry>& entries, Instant now) {
    QSet<Uuid> planned;
    for (const PlannedOperation& operation : plan.operations) {
        planned.insert(operation.id);
    }
    QHash<Uuid, OperationStatus> journaled;
    // Should an id have several entries, the status of the last one counts.
    for (const JournalEntry& entry : entries) {
        if (planned.contains(entry.operation.id)) {
            journaled.insert(entry.operation.id, entry.status);
        }
    }

    Remainder remainder;
    remainder.plan = OperationPlan{newUuid(), now, {}};
    for (PlannedOperation operation : plan.operations) {
        if (const auto status = journaled.constFind(operation.id); status != journaled.constEnd()) {
            remainder.ran = true;
            if (*status == OperationStatus::completed || *status == OperationStatus::undone) {
                ++remainder.done;
                continue;
            }
            // OperationJournal::prepare refuses an id it already holds, so a planned, started or
            // failed operation needs a new one; `renewed` maps old to new.
            const Uuid renewed = newUuid();
            remainder.renewed.emplace(operation.id, renewed);
            operation.id = renewed;
        }
        // Operations never journaled keep their id but still join the new batch.
        operation.batchID = remainder.plan.id;
        remainder.plan.operations.push_back(std::move(operation));
    }
    return remainder;
}

} // namespace kivo::PlanRemainder

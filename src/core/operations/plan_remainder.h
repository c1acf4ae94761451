#pragma once

#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/operations/journal_entry.h"
#include "core/operations/plan.h"

#include <map>
#include <vector>

// What is left of a plan once it has run, as the journal shows it: what the run did leaves the plan,
// and every other operation stays, so that nothing the user chose is dropped because the run did not
// get to it, refused it, or was cut short.
namespace kivo::PlanRemainder {

struct Remainder {
    // The operations the journal does not show done, in plan order, under a new batch created `now`.
    // One the journal already holds (refused, failed, left unsettled) has a new id, as the journal
    // records an id once; one it never saw keeps its own.
    OperationPlan plan;
    // How many the journal shows done: completed, or undone since (that happened too, and undoing it
    // was the user's own later choice).
    int done = 0;
    // The journal knows at least one of the plan's operations: the plan ran, or began to.
    bool ran = false;
    // The new id of each operation that got one, by its old id.
    std::map<Uuid, Uuid> renewed;
};

Remainder of(const OperationPlan& plan, const std::vector<JournalEntry>& entries, Instant now);

} // namespace kivo::PlanRemainder

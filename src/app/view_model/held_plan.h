#pragma once

// A feature that holds a checked plan the user has yet to run: the sorting page's tray, the studio's
// inline rename, the plan sheet. It publishes the plan (`plan`, `setPlan`) with the results of its
// last check (`checks`), the session keeps it, and a scan may change the files it acts on. Such a
// feature joins by its line in `KIVO_HELD_PLANS` (features.h): after every scan its plan is checked
// again, in that list's order, and the start's notice offers the rest of a run while it holds it.

#include "app/view_model/action_runner.h"
#include "core/base/instant.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"

#include <QString>

#include <concepts>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kivo {

class HistoryFeature;

// `Given` is what the feature's check after a scan is given besides the next step.
template <class Feature, class... Given>
concept HeldPlan = requires(Feature& feature, const Feature& held, Given&... given, std::function<void()> next) {
    // After a scan, inside its busy time: the plan loses what a run the program did not see to its end
    // did, is checked again as its files are now (ActionRunner::revalidate), and then `next` goes on;
    // an error ends the scan's action instead.
    feature.checkAfterScan(given..., std::move(next));
    // The plan the session keeps for the feature.
    { held.pending() } -> std::same_as<const std::optional<OperationPlan>&>;
};

// What a held plan takes of a check of it: the results, through the feature's own `setChecks`, and
// the plan as checked where the check changed what its operations expect of their files.
template <class Feature>
ActionRunner::PlanChecked intoHeldPlan(Feature& feature, void (Feature::*setChecks)(std::vector<ValidationResult>)) {
    return [&feature, setChecks](OperationPlan plan, std::vector<ValidationResult> results) {
        (feature.*setChecks)(std::move(results));
        if (plan != feature.plan()) feature.setPlan(std::move(plan));
    };
}

// A run of a held plan the program did not see to its end: the plan stays saved until its run answers,
// so when the journal knows any of its operations, the run began and the program ended before it
// answered.
struct InterruptedRun {
    // What the run did not do, under a new batch (PlanRemainder).
    OperationPlan rest;
    // How far the run got, as the start's notice and the alert say it.
    QString told;
};

// The interrupted run of `plan` by the journal of `history`, none when it never began. How far it got
// is told to `history` first, so that the session keeps the line before the feature keeps the shorter
// plan, and shown in the alert through `runner`.
std::optional<InterruptedRun> interruptedRun(const OperationPlan& plan, HistoryFeature& history, ActionRunner& runner,
                                             Instant now);

} // namespace kivo

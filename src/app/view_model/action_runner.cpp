/*
 * Sends actions and plan checks to the engine and hands the answers back to the view model. An
 * action takes the busy flag through beginAction(), and the reply, which arrives later, applies a
 * snapshot or sets an error and then releases the flag. Plans are previewed and, when files have
 * changed since, rebuilt before they are handed on; a generation counter tells whether the plan is
 * still wanted by then.
 */
#include "app/view_model/action_runner.h"

#include "app/view_model/plan_outcome.h"

#include <algorithm>

namespace kivo {

namespace {

// The panel is a wait of its own: another action may have started while it was open.
const QString busyAfterPanel = QStringLiteral("Kivo đang bận, hãy thử lại.");
// A run of several items is named by its count.
const QString itemsSuffix = QStringLiteral(" tệp");

} // namespace

ActionRunner::ActionRunner(Outcomes outcomes, std::unique_ptr<FolderChooser> folderChooser, QObject* parent)
    : QObject(parent), outcomes_(std::move(outcomes)), folderChooser_(std::move(folderChooser)) {}

// A caller that gets true owns the busy flag and must clear it on every way out, failures
// included, or no later action can begin.
bool ActionRunner::beginAction() {
    // Tested and set in one turn of the main thread, so a second tap is dropped rather than queued.
    if (busy_ || !engine_) {
        return false;
    }
    setBusy(true);
    return true;
}

// Previews the plan and, if a result shows a change since planning, has it rebuilt from the files
// as they are and previews that one. There is only one such round: the second results are handed
// on whatever they say.
void ActionRunner::checkChanged(const OperationPlan& plan, const std::uint64_t& generation, PlanChecked checked,
                                std::function<void()> gone, std::function<void(const QString&)> onError) {
    // `asked` is a copy and `generation` a reference: asked at 4, a reply that finds the counter
    // at 5 is out of date. The counter must therefore outlive the pending replies.
    const auto current = [&generation, asked = generation] { return asked == generation; };
    whenAnswered(
        engine_->call<&Plans::preview>(plan),
        [this, plan, current, checked, gone, onError](const std::vector<ValidationResult>& results) {
            // A plan discarded while it was checked gets nothing back.
            if (!current()) {
                gone();
                return;
            }
            // An empty list of results also counts as unchanged.
            if (std::ranges::none_of(results, PlanOutcome::changedSincePlanned)) {
                checked(plan, results);
                return;
            }
            whenAnswered(
                engine_->call<&Plans::asFilesAreNow>(plan),
                [this, current, checked, gone, onError](const OperationPlan& now) {
                    // The first results describe the old plan, so the rebuilt one needs its own.
                    whenAnswered(
                        engine_->call<&Plans::preview>(now),
                        [now, current, checked, gone](const std::vector<ValidationResult>& again) {
                            if (current()) {
                                checked(now, again);
                            } else {
                                gone();
                            }
                        },
                        onError);
                },
                onError);
        },
        onError);
}

// Only the discarded case clears the busy flag here; `onChecked` and `onError` have to do it for
// their own cases.
void ActionRunner::checkAsNow(const OperationPlan& plan, const std::uint64_t& generation, PlanChecked onChecked,
                              std::function<void(const QString&)> onError) {
    checkChanged(
        plan, generation, std::move(onChecked), [this] { setBusy(false); }, std::move(onError));
}

// Refreshes the open plan before going on to `next`. With no plan open, `next` runs at once; with
// one discarded meanwhile it runs without `take`. After an error it is not called, and the action
// ends there.
void ActionRunner::revalidate(const std::optional<OperationPlan>& open, const std::uint64_t& generation,
                              PlanChecked take, std::function<void()> next) {
    if (!open) {
        next();
        return;
    }
    checkChanged(
        *open, generation,
        [take, next](OperationPlan plan, std::vector<ValidationResult> results) {
            take(std::move(plan), std::move(results));
            next();
        },
        next, endWithError());
}

void ActionRunner::perform(SnapshotCall action, std::function<void()> succeeded) {
    if (!beginAction()) {
        return;
    }
    action(*engine_).then(this, [this, succeeded = std::move(succeeded)](const EngineReply<Snapshot>& reply) {
        if (reply.ok()) {
            reportingFailure(
                [&] {
                    // Applied first, so `succeeded` already sees the new state.
                    apply(*reply.value);
                    if (succeeded) succeeded();
                },
                [this](const QString& text) { setError(text); });
        } else {
            setError(reply.error);
        }
        // Released before the signal, so a slot of performed() can begin another action. Both
        // steps follow a failed reply as well.
        setBusy(false);
        Q_EMIT performed();
    });
}

void ActionRunner::performFeedback(KivoActionFeedback feedback, SnapshotCall action) {
    if (!beginAction()) {
        return;
    }
    action(*engine_).then(this, [this, feedback = std::move(feedback)](const EngineReply<Snapshot>& reply) {
        if (!reply.ok()) {
            setError(reply.error);
            setBusy(false);
            return;
        }
        reportingFailure(
            [&] {
                // The order matters: if applying throws, the outcomes are not settled and no
                // feedback claims a success.
                apply(*reply.value);
                outcomes_.settle();
                showFeedback(feedback);
            },
            [this](const QString& text) { setError(text); });
        setBusy(false);
    });
}

// Reports what the history shows as completed, not what the plan asked for, so operations that did
// not run are not counted. A dry run and a plan with nothing completed stay silent.
void ActionRunner::completedFeedback(const OperationPlan& plan, const Snapshot& snapshot) {
    if (snapshot.state.settings.dryRun) {
        return;
    }
    const std::vector<PlannedOperation> completed = PlanOutcome::completed(plan, snapshot.history);
    if (completed.empty()) {
        return;
    }
    KivoActionFeedback feedback;
    // The first completed operation decides the kind for the whole run; types other than rename
    // and undo are shown as a move.
    switch (completed.front().type) {
    case OperationType::rename:
        feedback.kind = KivoActionFeedback::Kind::rename;
        break;
    case OperationType::undo:
        feedback.kind = KivoActionFeedback::Kind::undo;
        break;
    default:
        feedback.kind = KivoActionFeedback::Kind::move;
        break;
    }
    const int count = static_cast<int>(completed.size());
    // One completed file is named by its destination, three are shown as "3 tệp".
    feedback.name = count == 1 ? completed.front().destination.name() : QString::number(count) + itemsSuffix;
    feedback.count = count;
    showFeedback(std::move(feedback));
}

std::optional<FolderGrant>
ActionRunner::grantFromPanel(const std::function<std::optional<FolderGrant>(FolderChooser&)>& show) {
    if (!folderChooser_) {
        return std::nullopt;
    }
    std::optional<FolderGrant> grant;
    try {
        grant = show(*folderChooser_);
    } catch (const std::exception& error) {
        setError(errorText(error));
        return std::nullopt;
    }
    // The busy flag is not held while the panel is open, so it is tested afterwards and the grant
    // dropped if another action has begun. A cancelled panel gives no error, even then.
    if (grant && busy_) {
        setError(busyAfterPanel);
        return std::nullopt;
    }
    return grant;
}

} // namespace kivo

#include "moc_action_runner.cpp"

#include "app/view_model/review_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/dry_run_report.h"
#include "app/view_model/held_plan.h"
#include "app/view_model/history_feature.h"
#include "app/view_model/plan_outcome.h"
#include "app/view_model/quick_move_tray.h"
#include "app/view_model/refusals.h"
#include "app/view_model/snapshot_view.h"
#include "core/operations/safety_validator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace kivo {

namespace {

// The held operations are checked this long after their files should have rested: the engine's clock
// must not find them a moment short.
constexpr double sheetHeldCheckMargin = 0.1;

} // namespace

ReviewFeature::ReviewFeature(ActionRunner& runner, const SnapshotView& view) : runner_(runner), view_(view) {
    heldCheck_.setSingleShot(true);
    heldCheck_.setTimerType(Qt::PreciseTimer);
    connect(&heldCheck_, &QTimer::timeout, this, [this] {
        // An action under way may change the plan; the check waits a moment for it to end.
        if (runner_.busy()) {
            heldCheck_.start(std::chrono::milliseconds(500));
        } else {
            recheck();
        }
    });
    connect(this, &ReviewFeature::checksChanged, this, &ReviewFeature::scheduleHeldCheck);
    connect(this, &ReviewFeature::planChanged, this, &ReviewFeature::scheduleHeldCheck);
    connect(this, &ReviewFeature::checksChanged, this, [this] {
        QList<QVariantMap> rows;
        const std::vector<int> alike = Refusals::alikeCounts(checks_);
        for (std::size_t index = 0; index < checks_.size(); ++index) {
            rows.append(ViewRows::check(checks_[index], view_.state().projects, alike[index]));
        }
        checkList_.update(rows);
    });
}

void ReviewFeature::planAssigned() {
    ++generation_;
    // What a dry run said is about the plan as it ran.
    if (std::exchange(dryRunReport_, std::nullopt)) {
        Q_EMIT dryRunNoticeChanged();
    }
    Q_EMIT sessionChanged();
}

void ReviewFeature::open(OperationPlan plan, std::vector<ValidationResult> checks) {
    setChecks(std::move(checks));
    setPlan(std::move(plan));
}

void ReviewFeature::prepare(PlanCall call) {
    if (!runner_.beginAction()) {
        return;
    }
    runner_.whenAnswered(
        call(*runner_.engine()),
        [this](const OperationPlan& plan) {
            runner_.whenAnswered(
                runner_.engine()->call<&Plans::preview>(plan),
                [this, plan](const std::vector<ValidationResult>& results) {
                    open(plan, results);
                    runner_.endAction();
                },
                runner_.endWithError());
        },
        runner_.endWithError());
}

void ReviewFeature::checkAndOpen(std::uint64_t asked, OperationPlan plan) {
    if (asked != generation_) {
        runner_.endAction();
        return;
    }
    runner_.previewFor(
        plan, generation_,
        [this, plan](const std::vector<ValidationResult>& results) {
            open(plan, results);
            runner_.endAction();
        },
        runner_.endWithError());
}

void ReviewFeature::keepBoth(Uuid operationID) {
    if (!plan_ || !runner_.beginAction()) {
        return;
    }
    // The engine rewrites the plan as it is now; should the sheet be dismissed meanwhile, the
    // rewritten plan must not open again.
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::keepBoth>(*plan_, operationID),
        [this, asked = generation_](const OperationPlan& resolved) { checkAndOpen(asked, resolved); },
        runner_.endWithError());
}

void ReviewFeature::skipOperation(Uuid operationID) {
    skipOperations({operationID});
}

void ReviewFeature::skipRefusedAlike(Uuid operationID) {
    skipOperations(Refusals::alike(checks_, operationID));
}

void ReviewFeature::skipOperations(const QSet<Uuid>& operationIDs) {
    if (!plan_ || operationIDs.isEmpty() || !runner_.beginAction()) {
        return;
    }
    // An empty plan stays open: the sheet shows that nothing is left.
    checkAndOpen(generation_, QuickMoveTray::without(*plan_, operationIDs, view_.now()));
}

void ReviewFeature::editRename(Uuid operationID, QString name) {
    if (!plan_ || !runner_.beginAction()) {
        return;
    }
    // An edit of a review the user has closed meanwhile must not open it again.
    runner_.whenAnswered(
        runner_.engine()->call<&Studio::editRename>(*plan_, operationID, name),
        [this, asked = generation_](const OperationPlan& edited) { checkAndOpen(asked, edited); },
        runner_.endWithError());
}

void ReviewFeature::execute() {
    if (!plan_ || runner_.busy() || !runner_.engine()) {
        return;
    }
    // The sheet closes at once, unless the run only simulates: then it stays to say what a real run
    // would do. The executor checks every operation again before it acts, so the results of the last
    // check are not consulted here.
    const OperationPlan running = *plan_;
    running_ = running;
    if (!view_.dryRun()) {
        setPlan(std::nullopt);
    }
    runner_.beginAction();
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::run>(running),
        [this, running, asked = generation_](const Snapshot& snapshot) {
            runAnswered();
            runner_.apply(snapshot);
            runner_.completedFeedback(running, snapshot);
            // A plan opened since is left as it is.
            if (asked != generation_) {
                runner_.endAction();
                return;
            }
            if (snapshot.state.settings.dryRun) {
                keepAfterDryRun(running);
                return;
            }
            if (PlanOutcome::completed(running, snapshot.history).size() == running.operations.size()) {
                runner_.endAction();
                return;
            }
            reopenRemainder(running, PlanOutcome::problems(running, snapshot.history));
        },
        [this](const QString& text) {
            runAnswered();
            runner_.setError(text);
            runner_.endAction();
        });
}

// A dry run journals nothing and changes nothing: the sheet stays with the same choices, checked
// again, and says above its rows what a real run would do.
void ReviewFeature::keepAfterDryRun(const OperationPlan& ran) {
    runner_.previewFor(
        ran, generation_,
        [this, ran](const std::vector<ValidationResult>& results) {
            open(ran, results);
            dryRunReport_ = DryRunReport::text(results, view_.state().projects, DryRunReport::Where::sheet);
            Q_EMIT dryRunNoticeChanged();
            runner_.endAction();
        },
        runner_.endWithError());
}

void ReviewFeature::runAnswered() {
    running_.reset();
    Q_EMIT sessionChanged();
}

// What a real run did not do opens again, each operation with its reason on its row, to run again once
// the cause is gone or to be skipped; the alert names the files it is about.
void ReviewFeature::reopenRemainder(const OperationPlan& ran, const QStringList& problems) {
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::remainder>(ran),
        [this, problems, asked = generation_](const OperationPlan& rest) {
            if (asked != generation_ || rest.operations.empty()) {
                runner_.endAction();
                return;
            }
            runner_.previewFor(
                rest, generation_,
                [this, rest, problems](const std::vector<ValidationResult>& results) {
                    leftByRun_ = rest.id;
                    open(rest, results);
                    if (!problems.isEmpty()) {
                        runner_.setError(problems.join(u'\n'));
                    }
                    runner_.endAction();
                },
                runner_.endWithError());
        },
        runner_.endWithError());
}

void ReviewFeature::resumeInterrupted(HistoryFeature& history) {
    std::optional<InterruptedRun> run =
        restored_ ? interruptedRun(*restored_, history, runner_, view_.now()) : std::nullopt;
    if (!run) {
        return;
    }
    // What the user confirmed and the run did not do: the sheet says how far it got, and closing it
    // asks first.
    resumed_.emplace(run->rest.id, run->told);
    leftByRun_ = run->rest.id;
    restored_ = run->rest.operations.empty() ? std::nullopt : std::optional(std::move(run->rest));
    Q_EMIT sessionChanged();
}

void ReviewFeature::recheck() {
    if (!plan_ || !runner_.beginAction()) {
        // Busy: the action under way checks the plan itself, or the next return to the sheet does.
        return;
    }
    runner_.checkAsNow(
        *plan_, generation_,
        [this, take = intoHeldPlan(*this, &ReviewFeature::setChecks)](OperationPlan plan,
                                                                      std::vector<ValidationResult> results) {
            take(std::move(plan), std::move(results));
            runner_.endAction();
        },
        runner_.endWithError());
}

void ReviewFeature::scheduleHeldCheck() {
    const std::optional<Instant> until =
        plan_ ? QuickMoveTray::heldUntil(checks_, SafetyValidator::defaultStabilityInterval) : std::nullopt;
    if (!until) {
        heldCheck_.stop();
        return;
    }
    const double wait = std::max(0.0, *until - view_.now()) + sheetHeldCheckMargin;
    heldCheck_.start(std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(wait * 1000))));
}

void ReviewFeature::checkAfterScan(HistoryFeature& history, std::function<void()> next) {
    resumeInterrupted(history);
    if (!restored_) {
        // The open plan is checked again: the scan may have found the cause of a refusal gone, or a new one.
        runner_.revalidate(plan_, generation_, intoHeldPlan(*this, &ReviewFeature::setChecks), std::move(next));
        return;
    }
    const OperationPlan restored = *restored_;
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::preview>(restored),
        [this, restored, next = std::move(next)](const std::vector<ValidationResult>& results) {
            // Replaces whatever review was opened since the start: the session asked for this one first.
            open(restored, results);
            restored_.reset();
            next();
        },
        runner_.endWithError());
}

void ReviewFeature::editRenameById(const QString& operationID, const QString& name) {
    if (const auto id = parseUuid(operationID)) {
        editRename(*id, name);
    }
}

void ReviewFeature::keepBothById(const QString& operationID) {
    if (const auto id = parseUuid(operationID)) {
        keepBoth(*id);
    }
}

void ReviewFeature::skipOperationById(const QString& operationID) {
    if (const auto id = parseUuid(operationID)) {
        skipOperation(*id);
    }
}

void ReviewFeature::skipRefusedAlikeById(const QString& operationID) {
    if (const auto id = parseUuid(operationID)) {
        skipRefusedAlike(*id);
    }
}

} // namespace kivo

#include "moc_review_feature.cpp"

#include "app/view_model/dry_run_report.h"
#include "app/view_model/kivo_view_model.h"
#include "app/view_model/plan_outcome.h"
#include "core/base/errors.h"
#include "platform/thumbnails/kivo_feedback_images.h"

#include <utility>

namespace kivo {

void KivoViewModel::scan() {
    if (!runner_.beginAction()) {
        return;
    }
    followScan(runner_.engine()->call<&Folders::scan>());
}

void KivoViewModel::scanAtStart() {
    if (startScan_ || runner_.engineRunning() || startupFailure_ || !engine_) {
        return;
    }
    startScan_ = engine_->call<&Folders::scan>();
}

void KivoViewModel::followScan(QFuture<EngineReply<Snapshot>> scanning) {
    // The scan empties the studio's file list; the studio's project is listed again inside the scan's
    // busy time, so a scan asked for elsewhere (a sheet's cause fixed, the toolbar) never leaves the
    // studio empty, nor keeps the next action waiting behind a reload. Then, still inside it, the
    // held plans are checked again; of an open plan that changes only what the operations of files
    // changed since expect of them (ActionRunner::checkAsNow).
    const std::optional<Uuid> listed =
        studioProjectID_ && inventoryProject_ == studioProjectID_ ? studioProjectID_ : std::nullopt;
    runner_.whenAnswered(
        std::move(scanning),
        [this, listed](const Snapshot& snapshot) {
            apply(snapshot);
            if (!listed || studioProjectID_ != listed) {
                features_.checkHeldPlans();
                return;
            }
            runner_.whenAnswered(
                runner_.engine()->call<&Studio::loadInventory>(*listed),
                [this](const Snapshot& loaded) {
                    apply(loaded);
                    features_.checkHeldPlans();
                },
                [this](const QString& text) {
                    setError(text);
                    features_.checkHeldPlans();
                });
        },
        runner_.endWithError());
}

void KivoViewModel::forgetPreviews() {
    // A waiting request holds a preview of its own, which goes with the others.
    features_.onlineAI.withdrawDraft();
    KivoFeedbackImages::clear();
    // Every thumbnail watches the epoch and loads again.
    setPreviewEpoch(newUuid());
}

void KivoViewModel::saveStudio(StudioState studio) {
    runner_.perform(
        [studio = std::move(studio)](EngineApi& engine) { return engine.call<&Studio::saveStudio>(studio); });
}

void KivoViewModel::loadInventory(Uuid projectID) {
    if (!runner_.engineRunning()) {
        return;
    }
    // The files of the project being loaded are on their way already.
    if (loadingInventory_ == projectID) {
        waitingInventory_.reset();
        return;
    }
    waitingInventory_ = projectID;
    loadWaitingInventory();
}

void KivoViewModel::loadWaitingInventory() {
    if (runner_.busy() || !waitingInventory_) {
        return;
    }
    const Uuid projectID = *std::exchange(waitingInventory_, std::nullopt);
    loadingInventory_ = projectID;
    runner_.perform([projectID](EngineApi& engine) { return engine.call<&Studio::loadInventory>(projectID); });
}

void KivoViewModel::openReference(FileRecord file) {
    runner_.perform([file = std::move(file)](EngineApi& engine) { return engine.call<&Studio::openReference>(file); });
}

void KivoViewModel::renameReviewedFile(FileRecord file, QString name, std::function<void(const QString&)> simulated) {
    if (!runner_.beginAction()) {
        return;
    }
    const auto ran = [this, simulated](const OperationPlan& plan, const std::vector<ValidationResult>& checks,
                                       const Snapshot& snapshot) {
        apply(snapshot);
        runner_.completedFeedback(plan, snapshot);
        // A rename that was skipped says so instead of ending in silence; one only checked in a dry run
        // is no failure, and says, where it was asked for, what a real run would do, as the plan sheet's
        // simulation does.
        if (PlanOutcome::completed(plan, snapshot.history).size() < plan.operations.size()) {
            if (!snapshot.issues.isEmpty()) {
                setError(snapshot.issues.front());
            } else if (state_.settings.dryRun) {
                simulated(DryRunReport::text(checks, state_.projects, DryRunReport::Where::inPlace));
            } else {
                setError(PlanOutcome::renameRefused);
            }
        }
        runner_.endAction();
    };
    const auto checked = [this, ran](const OperationPlan& plan, const std::vector<ValidationResult>& results) {
        if (const std::optional<QString> issue = PlanOutcome::firstIssue(results)) {
            setError(issue->isEmpty() ? PlanOutcome::renameRefused : *issue);
            runner_.endAction();
            return;
        }
        runner_.whenAnswered(
            runner_.engine()->call<&Plans::run>(plan),
            [plan, results, ran](const Snapshot& snapshot) { ran(plan, results, snapshot); }, runner_.endWithError());
    };
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::directRenamePlan>(file, name),
        [this, checked](const OperationPlan& plan) {
            runner_.whenAnswered(
                runner_.engine()->call<&Plans::preview>(plan),
                [plan, checked](const std::vector<ValidationResult>& results) { checked(plan, results); },
                runner_.endWithError());
        },
        runner_.endWithError());
}

} // namespace kivo

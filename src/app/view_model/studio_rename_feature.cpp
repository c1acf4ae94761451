#include "app/view_model/studio_rename_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/dry_run_report.h"
#include "app/view_model/held_plan.h"
#include "app/view_model/history_feature.h"
#include "app/view_model/plan_outcome.h"
#include "app/view_model/review_feature.h"
#include "app/view_model/snapshot_view.h"

#include <utility>

namespace kivo {

StudioRenameFeature::StudioRenameFeature(ActionRunner& runner, const SnapshotView& view, ReviewFeature& review,
                                         HistoryFeature& history, std::function<void(WorkspaceSession)> storeWorkspace)
    : runner_(runner), view_(view), review_(review), history_(history), storeWorkspace_(std::move(storeWorkspace)) {}

void StudioRenameFeature::planAssigned() {
    ++generation_;
    // What a dry run said is about the plan as it ran.
    if (std::exchange(dryRunReport_, std::nullopt)) {
        Q_EMIT dryRunNoticeChanged();
    }
    Q_EMIT sessionChanged();
}

void StudioRenameFeature::saveFolderRule(Uuid projectID, FilePath folder, FolderNamingRule rule) {
    runner_.perform([projectID, folder = std::move(folder), rule = std::move(rule)](EngineApi& engine) {
        return engine.call<&Studio::storeFolderRule>(projectID, folder, rule);
    });
}

void StudioRenameFeature::prepareFolderRename(Uuid projectID, FilePath folder, std::vector<FileRecord> records,
                                              FolderNamingRule rule, bool inlinePlan) {
    if (!runner_.beginAction()) {
        return;
    }
    // The plan goes to the place it was asked for only while that place has not been assigned since: a
    // plan the user closed meanwhile must not come back.
    const std::uint64_t& generation = inlinePlan ? generation_ : review_.generation();
    const std::uint64_t asked = generation;
    const auto show = [this, inlinePlan](const OperationPlan& plan, const std::vector<ValidationResult>& results) {
        if (inlinePlan) {
            setChecks(results);
            setPlan(plan);
        } else {
            review_.open(plan, results);
        }
        runner_.endAction();
    };
    runner_.whenAnswered(
        runner_.engine()->call<&Studio::folderNamingPlan>(projectID, folder, records, rule),
        [this, &generation, asked, show](const OperationPlan& plan) {
            // The engine stored the rule with the plan; the studio shows it before the plan appears.
            runner_.whenAnswered(
                runner_.engine()->call<&EngineWorker::snapshot>(QStringList{}, QStringList{}),
                [this, &generation, asked, show, plan](const Snapshot& snapshot) {
                    runner_.apply(snapshot);
                    if (generation != asked) {
                        runner_.endAction();
                        return;
                    }
                    runner_.previewFor(
                        plan, generation,
                        [show, plan](const std::vector<ValidationResult>& results) { show(plan, results); },
                        runner_.endWithError());
                },
                runner_.endWithError());
        },
        runner_.endWithError());
}

void StudioRenameFeature::execute(std::optional<QString> nextID) {
    if (!plan_ || checks_.empty() || PlanOutcome::firstIssue(checks_) || !runner_.beginAction()) {
        return;
    }
    const OperationPlan running = *plan_;
    const std::uint64_t asked = generation_;
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::run>(running),
        [this, running, asked, nextID = std::move(nextID)](const Snapshot& snapshot) {
            runner_.apply(snapshot);
            if (PlanOutcome::completed(running, snapshot.history).size() == running.operations.size()) {
                runner_.completedFeedback(running, snapshot);
                WorkspaceSession session = view_.workspace();
                session.previewID = nextID;
                for (const PlannedOperation& operation : running.operations) {
                    session.selected.erase(operation.source.path());
                }
                storeWorkspace_(std::move(session));
                setPlan(std::nullopt);
                setAdvanced(newUuid());
                runner_.endAction();
                return;
            }
            // Nothing or only part went through (a dry run journals nothing): what was not renamed stays
            // open with fresh checks, unless the user closed it while it ran.
            if (asked != generation_) {
                runner_.endAction();
                return;
            }
            if (snapshot.state.settings.dryRun) {
                keepAfterDryRun(running);
                return;
            }
            const QStringList problems = PlanOutcome::problems(running, snapshot.history);
            const QString reason = problems.isEmpty() ? PlanOutcome::renameRefused : problems.join(u'\n');
            // The renames done leave the plan; those refused run again under new ids once their cause is gone.
            runner_.whenAnswered(
                runner_.engine()->call<&Plans::remainder>(running),
                [this, reason, asked](const OperationPlan& rest) {
                    if (asked != generation_) {
                        runner_.endAction();
                        return;
                    }
                    recheck(rest, reason);
                },
                runner_.endWithError());
        },
        runner_.endWithError());
}

void StudioRenameFeature::recheck(const OperationPlan& plan, const QString& reason) {
    runner_.previewFor(
        plan, generation_,
        [this, plan, reason](const std::vector<ValidationResult>& results) {
            setChecks(results);
            setPlan(plan);
            runner_.setError(reason);
            runner_.endAction();
        },
        runner_.endWithError());
}

// A dry run journals nothing and changes nothing: the plan stays, checked again, and the form says
// what a real run would do, as the plan sheet does.
void StudioRenameFeature::keepAfterDryRun(const OperationPlan& ran) {
    runner_.previewFor(
        ran, generation_,
        [this, ran](const std::vector<ValidationResult>& results) {
            setChecks(results);
            setPlan(ran);
            dryRunReport_ = DryRunReport::text(results, view_.state().projects, DryRunReport::Where::inPlace);
            Q_EMIT dryRunNoticeChanged();
            runner_.endAction();
        },
        runner_.endWithError());
}

void StudioRenameFeature::resumeInterrupted() {
    std::optional<InterruptedRun> run = plan_ ? interruptedRun(*plan_, history_, runner_, view_.now()) : std::nullopt;
    if (!run) {
        return;
    }
    setChecks({});
    setPlan(run->rest.operations.empty() ? std::nullopt : std::optional(std::move(run->rest)));
}

void StudioRenameFeature::prepareSmartRename(Uuid projectID, std::vector<FileRecord> files) {
    review_.prepare([projectID, files = std::move(files)](EngineApi& engine) {
        return engine.call<&Studio::smartRenamePlan>(projectID, files);
    });
}

void StudioRenameFeature::checkAfterScan(std::function<void()> next) {
    resumeInterrupted();
    runner_.revalidate(plan_, generation_, intoHeldPlan(*this, &StudioRenameFeature::setChecks), std::move(next));
}

} // namespace kivo

#include "moc_studio_rename_feature.cpp"

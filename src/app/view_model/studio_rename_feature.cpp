#include "app/view_model/studio_rename_feature.h"

#include "app/view_model/kivo_view_model.h"
#include "app/view_model/plan_outcome.h"

namespace kivo {

StudioRenameFeature::StudioRenameFeature(KivoViewModel& owner) : QObject(&owner), owner_(owner) {}

void StudioRenameFeature::planAssigned() {
    ++generation_;
    owner_.checkpoint();
}

void StudioRenameFeature::saveFolderRule(Uuid projectID, FilePath folder, FolderNamingRule rule) {
    owner_.perform([projectID, folder = std::move(folder), rule = std::move(rule)](EngineApi& engine) {
        return engine.call<&Studio::storeFolderRule>(projectID, folder, rule);
    });
}

void StudioRenameFeature::prepareFolderRename(Uuid projectID, FilePath folder, std::vector<FileRecord> records,
                                              FolderNamingRule rule, bool inlinePlan) {
    if (!owner_.beginAction()) {
        return;
    }
    // The plan goes to the place it was asked for only while that place has not been assigned since: a
    // plan the user closed meanwhile must not come back.
    const std::uint64_t& generation = inlinePlan ? generation_ : owner_.review()->generation();
    const std::uint64_t asked = generation;
    const auto show = [this, inlinePlan](const OperationPlan& plan, const std::vector<ValidationResult>& results) {
        if (inlinePlan) {
            setChecks(results);
            setPlan(plan);
        } else {
            owner_.review()->open(plan, results);
        }
        owner_.endAction();
    };
    owner_.whenAnswered(
        owner_.runningEngine()->call<&Studio::folderNamingPlan>(projectID, folder, records, rule),
        [this, &generation, asked, show](const OperationPlan& plan) {
            // The engine stored the rule with the plan; the studio shows it before the plan appears.
            owner_.whenAnswered(
                owner_.runningEngine()->call<&EngineWorker::snapshot>(QStringList{}, QStringList{}),
                [this, &generation, asked, show, plan](const Snapshot& snapshot) {
                    owner_.apply(snapshot);
                    if (generation != asked) {
                        owner_.endAction();
                        return;
                    }
                    owner_.previewFor(
                        plan, generation,
                        [show, plan](const std::vector<ValidationResult>& results) { show(plan, results); },
                        owner_.endWithError());
                },
                owner_.endWithError());
        },
        owner_.endWithError());
}

void StudioRenameFeature::execute(std::optional<QString> nextID) {
    if (!plan_ || checks_.empty() || PlanOutcome::firstIssue(checks_) || !owner_.beginAction()) {
        return;
    }
    const OperationPlan running = *plan_;
    const std::uint64_t asked = generation_;
    owner_.whenAnswered(
        owner_.runningEngine()->call<&Plans::run>(running),
        [this, running, asked, nextID = std::move(nextID)](const Snapshot& snapshot) {
            owner_.apply(snapshot);
            if (PlanOutcome::completed(running, snapshot.history).size() == running.operations.size()) {
                owner_.completedFeedback(running, snapshot);
                WorkspaceSession session = owner_.workspace();
                session.previewID = nextID;
                for (const PlannedOperation& operation : running.operations) {
                    session.selected.erase(operation.source.path());
                }
                owner_.storeWorkspace(std::move(session));
                setPlan(std::nullopt);
                setAdvanced(newUuid());
                owner_.endAction();
                return;
            }
            // Nothing or only part went through (simulation journals nothing): what was not renamed stays
            // open with fresh checks, unless the user closed it while it ran.
            if (asked != generation_) {
                owner_.endAction();
                return;
            }
            if (snapshot.state.settings.dryRun) {
                recheck(running,
                        snapshot.issues.isEmpty() ? PlanOutcome::renameSimulated : snapshot.issues.join(u'\n'));
                return;
            }
            const QStringList problems = PlanOutcome::problems(running, snapshot.history);
            const QString reason = problems.isEmpty() ? PlanOutcome::renameSimulated : problems.join(u'\n');
            // The renames done leave the plan; those refused run again under new ids once their cause is gone.
            owner_.whenAnswered(
                owner_.runningEngine()->call<&Plans::remainder>(running),
                [this, reason, asked](const OperationPlan& rest) {
                    if (asked != generation_) {
                        owner_.endAction();
                        return;
                    }
                    recheck(rest, reason);
                },
                owner_.endWithError());
        },
        owner_.endWithError());
}

void StudioRenameFeature::recheck(const OperationPlan& plan, const QString& reason) {
    owner_.previewFor(
        plan, generation_,
        [this, plan, reason](const std::vector<ValidationResult>& results) {
            setChecks(results);
            setPlan(plan);
            owner_.setError(reason);
            owner_.endAction();
        },
        owner_.endWithError());
}

void StudioRenameFeature::prepareSmartRename(Uuid projectID, std::vector<FileRecord> files) {
    owner_.review()->prepare([projectID, files = std::move(files)](EngineApi& engine) {
        return engine.call<&Studio::smartRenamePlan>(projectID, files);
    });
}

void StudioRenameFeature::checkAfterScan(std::function<void()> next) {
    owner_.revalidate(
        plan_, generation_, [this](std::vector<ValidationResult> results) { setChecks(std::move(results)); },
        std::move(next));
}

} // namespace kivo

#include "moc_studio_rename_feature.cpp"

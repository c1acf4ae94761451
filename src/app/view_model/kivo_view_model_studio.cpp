/*
 * Passes the studio's naming work to the engine and brings the answers back into view state. A
 * folder rename plan takes several round trips: the engine builds it, a fresh snapshot is applied,
 * the plan is previewed, and only then is it shown, either in the inline slot or in review_.
 * executeInlineRename runs only the plan in the inline slot, and keeps or closes it depending on
 * how much went through. Each slot has a generation counter; it is copied before the engine is
 * asked, so that an answer arriving late can be told from one still wanted.
 */
#include "app/view_model/kivo_view_model.h"
#include "app/view_model/plan_outcome.h"

namespace kivo {

void KivoViewModel::saveFolderRule(Uuid projectID, FilePath folder, FolderNamingRule rule) {
    perform([projectID, folder = std::move(folder), rule = std::move(rule)](EngineApi& engine) {
        return engine.call<&Studio::storeFolderRule>(projectID, folder, rule);
    });
}

void KivoViewModel::prepareFolderRename(Uuid projectID, FilePath folder, std::vector<FileRecord> records,
                                        FolderNamingRule rule, bool inlinePlan) {
    if (!beginAction()) {
        return;
    }
    // The plan goes to the slot it was asked for only while that slot has not been assigned since: a
    // plan the user closed meanwhile must not come back.
    const std::uint64_t& generation = inlinePlan ? inlineRenameGeneration_ : review_.generation();
    // `generation` keeps reading the live counter of the chosen slot, while this copy stays fixed.
    // If it is 4 here and 5 when the snapshot arrives, the slot was assigned in between and the
    // plan is dropped.
    const std::uint64_t asked = generation;
    const auto show = [this, inlinePlan](const OperationPlan& plan, const std::vector<ValidationResult>& results) {
        if (inlinePlan) {
            setInlineRenameChecks(results);
            setInlineRenamePlan(plan);
        } else {
            review_.open(plan, results);
        }
        checkpoint();
        setBusy(false);
    };
    whenAnswered(
        worker_->call<&Studio::folderNamingPlan>(projectID, folder, records, rule),
        [this, &generation, asked, show](const OperationPlan& plan) {
            // The engine stored the rule with the plan; the studio shows it before the plan appears.
            whenAnswered(
                worker_->call<&EngineWorker::snapshot>(QStringList{}, QStringList{}),
                [this, &generation, asked, show, plan](const Snapshot& snapshot) {
                    // Applied before the generation check, because the rule was stored whether or
                    // not the plan is still wanted.
                    apply(snapshot);
                    if (generation != asked) {
                        setBusy(false);
                        return;
                    }
                    previewFor(
                        plan, generation,
                        [show, plan](const std::vector<ValidationResult>& results) { show(plan, results); },
                        endWithError());
                },
                endWithError());
        },
        endWithError());
}

void KivoViewModel::executeInlineRename(std::optional<QString> nextID) {
    // An empty list of checks blocks the run too: it would otherwise pass firstIssue as if nothing
    // were wrong.
    if (busy_ || !worker_ || !inlineRenamePlan_ || inlineRenameChecks_.empty() ||
        PlanOutcome::firstIssue(inlineRenameChecks_)) {
        return;
    }
    setBusy(true);
    // A copy, since the slot may be closed or refilled while the engine works; the answer is
    // measured against what was sent.
    const OperationPlan running = *inlineRenamePlan_;
    const std::uint64_t asked = inlineRenameGeneration_;
    whenAnswered(
        worker_->call<&EngineWorker::run>(running),
        [this, running, asked, nextID = std::move(nextID)](const Snapshot& snapshot) {
            apply(snapshot);
            // All or nothing: with three operations of which two completed, the plan is not
            // finished and the code below takes over.
            if (PlanOutcome::completed(running, snapshot.history).size() == running.operations.size()) {
                completedFeedback(running, snapshot);
                // The preview moves on to nextID, or to nothing when there is none, and the old
                // paths leave the selection, where they would otherwise linger after the rename.
                WorkspaceSession session = workspace_;
                session.previewID = nextID;
                for (const PlannedOperation& operation : running.operations) {
                    session.selected.erase(operation.source.path());
                }
                setWorkspace(std::move(session));
                setInlineRenamePlan(std::nullopt);
                // A new id each time, so two renames in a row still give different values.
                setRenameAdvanced(newUuid());
                checkpoint();
                setBusy(false);
                return;
            }
            // Nothing or only part went through (simulation journals nothing): the plan stays open with
            // fresh checks, unless the user closed it while it ran.
            if (asked != inlineRenameGeneration_) {
                setBusy(false);
                return;
            }
            // front() is reached only when there is an issue; without one the simulation text is
            // the reason.
            const QString reason = snapshot.issues.isEmpty() ? PlanOutcome::renameSimulated : snapshot.issues.front();
            previewFor(
                running, inlineRenameGeneration_,
                [this, reason](const std::vector<ValidationResult>& results) {
                    setInlineRenameChecks(results);
                    setError(reason);
                    setBusy(false);
                },
                endWithError());
        },
        endWithError());
}

// Goes to review_ in every case; the inline slot is for folder renames.
void KivoViewModel::prepareSmartRename(Uuid projectID, std::vector<FileRecord> files) {
    review_.prepare([projectID, files = std::move(files)](EngineApi& engine) {
        return engine.call<&Studio::smartRenamePlan>(projectID, files);
    });
}

void KivoViewModel::openReference(FileRecord file) {
    perform([file = std::move(file)](EngineApi& engine) { return engine.call<&Studio::openReference>(file); });
}

} // namespace kivo

/*
 * Puts a view model into a chosen state by writing to its feature objects directly. viewModel()
 * makes a model without an engine and applies a snapshot to it; the show functions then lay single
 * pieces of state over that model through the features' setters. Each of them returns at once when
 * the model has an engine, so the state of a running one is never overwritten.
 */
#include "app/preview/preview_stage.h"

namespace kivo {

// With no engine to deliver a first snapshot, it is applied by hand here, before the caller gets
// the model.
std::unique_ptr<KivoViewModel> PreviewStage::viewModel(const Snapshot& snapshot) {
    KivoViewModelEnvironment nothing;
    std::unique_ptr<KivoViewModel> model(new KivoViewModel(nothing, KivoViewModel::Unstarted{}, nullptr));
    model->apply(snapshot);
    return model;
}

void PreviewStage::showTray(KivoViewModel& model, std::optional<QString> notice, std::optional<QString> error,
                            std::optional<Uuid> undoBatch) {
    if (model.engine_) {
        return;
    }
    model.features_.quickMove.setNotice(std::move(notice));
    model.features_.quickMove.setError(std::move(error));
    model.features_.quickMove.setUndoBatch(undoBatch);
}

void PreviewStage::showQuickMove(KivoViewModel& model, OperationPlan plan, std::vector<ValidationResult> checks) {
    if (model.engine_) {
        return;
    }
    // The checks go in before the plan, so the new plan is not set while those of an earlier plan
    // are still in place.
    model.features_.quickMove.setChecks(std::move(checks));
    model.features_.quickMove.setPlan(std::move(plan));
}

void PreviewStage::showStorage(KivoViewModel& model, AppTempCleanupPlan measured, bool review) {
    if (model.engine_) {
        return;
    }
    // The review is set first because the last statement moves `measured` away; in the other order
    // it would be given a moved-from plan.
    if (review) {
        model.features_.appStorage.setReview(measured);
    }
    model.features_.appStorage.setMeasured(std::move(measured));
}

void PreviewStage::showAINotice(KivoViewModel& model, std::optional<QString> notice) {
    if (model.engine_) {
        return;
    }
    model.features_.onlineAI.setNotice(std::move(notice));
}

void PreviewStage::showReview(KivoViewModel& model, OperationPlan plan, std::vector<ValidationResult> checks) {
    if (model.engine_) {
        return;
    }
    model.features_.review.open(std::move(plan), std::move(checks));
}

void PreviewStage::showDuplicates(KivoViewModel& model, std::vector<FileGroup> groups, std::optional<QString> notice) {
    if (model.engine_) {
        return;
    }
    model.features_.duplicates.setGroups(std::move(groups));
    model.features_.duplicates.setNotice(std::move(notice));
}

void PreviewStage::showInlineRename(KivoViewModel& model, std::optional<OperationPlan> plan,
                                    std::vector<ValidationResult> checks, bool canUndoTrash) {
    if (model.engine_) {
        return;
    }
    model.features_.studioRename.setChecks(std::move(checks));
    model.features_.studioRename.setPlan(std::move(plan));
    // Set on each call, so showing a rename also overwrites whatever undo state the trash had
    // before.
    model.features_.trash.setCanUndo(canUndoTrash);
}

} // namespace kivo

#include "app/preview/preview_stage.h"

namespace kivo {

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
    model.quickMove_.setNotice(std::move(notice));
    model.quickMove_.setError(std::move(error));
    model.quickMove_.setUndoBatch(undoBatch);
}

void PreviewStage::showQuickMove(KivoViewModel& model, OperationPlan plan, std::vector<ValidationResult> checks) {
    if (model.engine_) {
        return;
    }
    model.quickMove_.setChecks(std::move(checks));
    model.quickMove_.setPlan(std::move(plan));
}

void PreviewStage::showStorage(KivoViewModel& model, AppTempCleanupPlan measured, bool review) {
    if (model.engine_) {
        return;
    }
    if (review) {
        model.appStorage_.setReview(measured);
    }
    model.appStorage_.setMeasured(std::move(measured));
}

void PreviewStage::showAINotice(KivoViewModel& model, std::optional<QString> notice) {
    if (model.engine_) {
        return;
    }
    model.onlineAI_.setNotice(std::move(notice));
}

void PreviewStage::showReview(KivoViewModel& model, OperationPlan plan, std::vector<ValidationResult> checks) {
    if (model.engine_) {
        return;
    }
    model.review_.open(std::move(plan), std::move(checks));
}

void PreviewStage::showDuplicates(KivoViewModel& model, std::vector<FileGroup> groups, std::optional<QString> notice) {
    if (model.engine_) {
        return;
    }
    model.duplicates_.setGroups(std::move(groups));
    model.duplicates_.setNotice(std::move(notice));
}

void PreviewStage::showInlineRename(KivoViewModel& model, std::optional<OperationPlan> plan,
                                    std::vector<ValidationResult> checks, bool canUndoTrash) {
    if (model.engine_) {
        return;
    }
    model.studioRename_.setChecks(std::move(checks));
    model.studioRename_.setPlan(std::move(plan));
    model.trash_.setCanUndo(canUndoTrash);
}

} // namespace kivo

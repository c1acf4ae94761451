/*
 * Connects the plan sheet to the rules in PlanReviewRules. Each getter reads the followed view
 * model and its review feature afresh and keeps no result, so a reader is current only if
 * summaryChanged was emitted after the change. The one thing stored here is the map of typed
 * names, which setName() fills and the rules take as an argument. Without a view model the getters
 * fall back to zero, false, an empty text or the non-dry-run wording.
 */
#include "app/pages/plan_review/plan_review_state.h"

#include "core/base/json_codec.h"

namespace kivo {

void PlanReviewState::setViewModel(KivoViewModel* model) {
    const bool changed = model_.change(model, [this](KivoViewModel* followed) {
        connectEach(followed, {&KivoViewModel::busyChanged, &KivoViewModel::stateChanged}, this,
                    &PlanReviewState::summaryChanged);
    });
    if (!changed) return;
    // The review feature belongs to the view model, so it is followed anew with each model. The
    // getters test only model_ before using review_, which is why both are replaced before any
    // signal goes out.
    review_.change(model ? model->review() : nullptr, [this](ReviewFeature* followed) {
        connect(followed, &ReviewFeature::checksChanged, this, &PlanReviewState::summaryChanged);
    });
    Q_EMIT viewModelChanged();
    Q_EMIT summaryChanged();
}

QString PlanReviewState::title() const {
    return PlanReviewRules::title(model_ && model_->dryRun());
}

QString PlanReviewState::confirmMessage() const {
    return PlanReviewRules::confirmMessage(model_ && model_->dryRun());
}

int PlanReviewState::readyCount() const {
    return model_ ? PlanReviewRules::counts(review_->checks()).ready : 0;
}

int PlanReviewState::blockedCount() const {
    return model_ ? PlanReviewRules::counts(review_->checks()).blocked : 0;
}

bool PlanReviewState::canExecute() const {
    return model_ && PlanReviewRules::canExecute(model_->busy(), review_->checks(), names_.byOperation);
}

QString PlanReviewState::executeBlockedReason() const {
    return model_ ? PlanReviewRules::executeBlockedReason(model_->busy(), review_->checks(), names_.byOperation)
                  : QString();
}

QString PlanReviewState::closeQuestion() const {
    if (!model_) return {};
    // The sheet the start brought back after the program ended amid its run says so above its rows.
    const auto leftBy =
        review_->resumedNotice().shown ? PlanReviewRules::LeftBy::interruption : PlanReviewRules::LeftBy::refusal;
    return PlanReviewRules::closeQuestion(review_->checks(), leftBy);
}

void PlanReviewState::setName(const QString& id, const QString& name) {
    const auto operation = parseUuid(id);
    if (!operation) {
        return;
    }
    // try_emplace leaves an existing entry alone, so `added` tells a first keystroke from a later
    // one. Sending "a.txt" twice signals once.
    const auto [typed, added] = names_.byOperation.try_emplace(*operation, name);
    if (!added) {
        if (typed->second == name) return;
        typed->second = name;
    }
    Q_EMIT namesChanged();
    // The typed names also decide canExecute and executeBlockedReason, which listen to this signal
    // and not to namesChanged.
    Q_EMIT summaryChanged();
}

QString PlanReviewState::currentName(const PlanTypedNames& names, const QString& id, const QString& planned) const {
    const auto operation = parseUuid(id);
    return operation ? PlanReviewRules::currentName(*operation, planned, names.byOperation) : planned;
}

bool PlanReviewState::pendingEdit(const PlanTypedNames& names, const QString& id, const QString& planned) const {
    const auto operation = parseUuid(id);
    return operation && PlanReviewRules::pendingEdit(*operation, planned, names.byOperation);
}

bool PlanReviewState::offersKeepBoth(const QString& issue) const {
    return PlanReviewRules::offersKeepBoth(issue);
}

bool PlanReviewState::keepBothEnabled(const QString& type) const {
    const auto operationType = json::fromRawValue<OperationType>(type);
    // A text that names no operation type disables the button.
    return operationType && PlanReviewRules::keepBothEnabled(*operationType);
}

} // namespace kivo

#include "moc_plan_review_state.cpp"

/*
 * Feeds the followed tray's operation count, undo flag and checks to SortingReviewRules on each
 * read, and keeps only the toggle's state here. With no tray followed, the execute texts are empty
 * and the button is off. The getters cache nothing, so `changed` has to be emitted when the tray
 * or the busy state moves, or bindings keep showing old answers.
 */
#include "app/pages/sorting/sorting_review.h"

#include "app/pages/sorting/sorting_field.h"
#include "app/pages/sorting/sorting_review_rules.h"

namespace kivo {

SortingReview::SortingReview(std::function<bool()> busy, const Followed<QuickMoveFeature>& tray, QObject* parent)
    : QObject(parent), busy_(std::move(busy)), tray_(tray) {}

void SortingReview::setShowReview(bool on) {
    assignField(*this, showReview_, on, &SortingReview::showReviewChanged);
}

QString SortingReview::toggleLabel() const {
    return SortingReviewRules::toggleLabel(showReview_);
}

QString SortingReview::executeLabel() const {
    return tray_ ? SortingReviewRules::executeLabel(tray_->operationCount(), tray_->isUndo(), tray_->checks())
                 : QString();
}

bool SortingReview::canExecute() const {
    return tray_ && SortingReviewRules::canExecute(busy_(), tray_->operationCount(), tray_->checks());
}

QString SortingReview::executeBlockedReason() const {
    return tray_ ? SortingReviewRules::executeBlockedReason(busy_(), tray_->operationCount(), tray_->checks())
                 : QString();
}

bool SortingReview::showsApplyName(const QString& typed, const QString& destinationName) const {
    return SortingReviewRules::showsApplyName(typed, destinationName);
}

void SortingReview::undoQuickMove() {
    // With no batch to go back to, the call does nothing.
    if (tray_ && tray_->undoBatch()) {
        tray_->prepareUndo(*tray_->undoBatch());
    }
}

} // namespace kivo

#include "moc_sorting_review.cpp"

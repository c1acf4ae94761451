#include "app/pages/sorting/sorting_review.h"

#include "app/pages/sorting/sorting_field.h"
#include "app/pages/sorting/sorting_page.h"
#include "app/pages/sorting/sorting_review_rules.h"

namespace kivo {

SortingReview::SortingReview(SortingPage& page) : QObject(&page), page_(page) {}

void SortingReview::setShowReview(bool on) {
    assignField(*this, showReview_, on, &SortingReview::showReviewChanged);
}

QString SortingReview::toggleLabel() const {
    return SortingReviewRules::toggleLabel(showReview_);
}

QString SortingReview::executeLabel() const {
    const QuickMoveFeature* tray = page_.tray();
    return tray ? SortingReviewRules::executeLabel(tray->operationCount(), tray->isUndo(), tray->checks()) : QString();
}

bool SortingReview::canExecute() const {
    const KivoViewModel* model = page_.viewModel();
    const QuickMoveFeature* tray = page_.tray();
    return model && tray && SortingReviewRules::canExecute(model->busy(), tray->operationCount(), tray->checks());
}

QString SortingReview::executeBlockedReason() const {
    const KivoViewModel* model = page_.viewModel();
    const QuickMoveFeature* tray = page_.tray();
    return model && tray
               ? SortingReviewRules::executeBlockedReason(model->busy(), tray->operationCount(), tray->checks())
               : QString();
}

bool SortingReview::showsApplyName(const QString& typed, const QString& destinationName) const {
    return SortingReviewRules::showsApplyName(typed, destinationName);
}

void SortingReview::undoQuickMove() {
    QuickMoveFeature* tray = page_.tray();
    if (page_.viewModel() && tray && tray->undoBatch()) {
        tray->prepareUndo(*tray->undoBatch());
    }
}

} // namespace kivo

#include "moc_sorting_review.cpp"

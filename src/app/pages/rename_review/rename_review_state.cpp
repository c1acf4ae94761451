/*
 * Holds one optional entry and a followed view model, and answers the sheet's questions by passing
 * both to the RenameReview functions. Each answer is worked out at the call, so nothing has to be
 * refreshed when the projects change.
 */
#include "app/pages/rename_review/rename_review_state.h"

#include "app/pages/rename_review/rename_review.h"

namespace kivo {

void RenameReviewState::setViewModel(KivoViewModel* model) {
    if (model_.change(model)) Q_EMIT viewModelChanged();
}

QVariant RenameReviewState::entry() const {
    return entry_ ? QVariant::fromValue(*entry_) : QVariant();
}

void RenameReviewState::setEntry(const QVariant& entry) {
    // A variant that does not convert clears the entry. The signal follows every call, even one
    // that sets an equal entry.
    entry_ = entry.canConvert<JournalEntry>() ? std::optional(entry.value<JournalEntry>()) : std::nullopt;
    Q_EMIT entryChanged();
}

QString RenameReviewState::currentName() const {
    return entry_ ? RenameReview::currentName(*entry_) : QString();
}

RenameReview::Parts RenameReviewState::initialParts() const {
    return entry_ ? RenameReview::initialParts(*entry_, model_ ? model_->state().projects : std::vector<Project>())
                  : RenameReview::Parts();
}

QString RenameReviewState::name(const QString& job, const QString& purpose, const QString& detail) const {
    // A missing name becomes an empty string here; canPreview and previewBlockedReason turn it
    // back into nullopt.
    return entry_ ? RenameReview::name(*entry_, {job, purpose, detail}).value_or(QString()) : QString();
}

bool RenameReviewState::canPreview(const QString& name) const {
    return entry_ && RenameReview::canPreview(*entry_, name.isEmpty() ? std::nullopt : std::optional(name));
}

QString RenameReviewState::previewBlockedReason(const QString& name) const {
    return entry_ ? RenameReview::previewBlockedReason(*entry_, name.isEmpty() ? std::nullopt : std::optional(name))
                  : QString();
}

} // namespace kivo

#include "moc_rename_review_state.cpp"

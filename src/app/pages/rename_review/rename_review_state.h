#pragma once

#include "app/pages/rename_review/rename_review.h"
#include "app/pages/shared/followed.h"
#include "app/view_model/kivo_view_model.h"
#include "core/operations/journal_entry.h"

#include <QObject>
#include <QVariant>

namespace kivo {

// What the rename sheet reads: the rules of RenameReview for the entry it was opened for, with the
// projects of the view model. The sheet keeps the typed parts itself.
class RenameReviewState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The JournalEntry as an entry row carries it; anything else counts as none.
    Q_PROPERTY(QVariant entry READ entry WRITE setEntry NOTIFY entryChanged)
    Q_PROPERTY(QString currentName READ currentName NOTIFY entryChanged)

public:
    using QObject::QObject;

    KivoViewModel* viewModel() const { return model_; }
    void setViewModel(KivoViewModel* model);
    QVariant entry() const;
    void setEntry(const QVariant& entry);
    QString currentName() const;

    // RenameReview::initialParts, all empty without an entry.
    Q_INVOKABLE kivo::RenameReview::Parts initialParts() const;
    // RenameReview::name of the parts, empty for none.
    Q_INVOKABLE QString name(const QString& job, const QString& purpose, const QString& detail) const;
    // RenameReview::canPreview of a name as name() gave it.
    Q_INVOKABLE bool canPreview(const QString& name) const;
    Q_INVOKABLE QString previewBlockedReason(const QString& name) const;

Q_SIGNALS:
    void viewModelChanged();
    void entryChanged();

private:
    Followed<KivoViewModel> model_{this};
    std::optional<JournalEntry> entry_;
};

} // namespace kivo

#pragma once

#include "app/pages/plan_review/plan_review_rules.h"
#include "app/pages/shared/followed.h"
#include "app/view_model/kivo_view_model.h"

#include <QObject>

namespace kivo {

// The names typed into a plan sheet's rename fields, by operation id, as its rows hand them back.
class PlanTypedNames {
    Q_GADGET

public:
    PlanReviewRules::TypedNames byOperation;

    bool operator==(const PlanTypedNames&) const = default;
};

// What the plan sheet reads beside the view model's check list: the rules of PlanReviewRules over
// the open plan's checks, and the names typed into its rename fields. Each sheet makes its own, so
// the typed names start empty with every sheet and stay, keyed by operation id, until it goes.
class PlanReviewState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The typed names by operation id text. Rows pass it to currentName() and pendingEdit(), which
    // makes their bindings follow every keystroke.
    Q_PROPERTY(kivo::PlanTypedNames names READ names NOTIFY namesChanged)
    Q_PROPERTY(QString title READ title NOTIFY summaryChanged)
    Q_PROPERTY(QString confirmMessage READ confirmMessage NOTIFY summaryChanged)
    Q_PROPERTY(int readyCount READ readyCount NOTIFY summaryChanged)
    Q_PROPERTY(int blockedCount READ blockedCount NOTIFY summaryChanged)
    Q_PROPERTY(bool canExecute READ canExecute NOTIFY summaryChanged)
    // Beside "Thực hiện…" while it cannot be pressed: why (PlanReviewRules::executeBlockedReason).
    Q_PROPERTY(QString executeBlockedReason READ executeBlockedReason NOTIFY summaryChanged)
    // What closing asks while the plan is one a run left undone.
    Q_PROPERTY(QString closeQuestion READ closeQuestion NOTIFY summaryChanged)

public:
    using QObject::QObject;

    KivoViewModel* viewModel() const { return model_; }
    void setViewModel(KivoViewModel* model);
    const PlanTypedNames& names() const { return names_; }
    QString title() const;
    QString confirmMessage() const;
    int readyCount() const;
    int blockedCount() const;
    bool canExecute() const;
    QString executeBlockedReason() const;
    QString closeQuestion() const;

    // Keeps what the user typed into the field of operation `id`; a text that is no id is dropped.
    Q_INVOKABLE void setName(const QString& id, const QString& name);
    // PlanReviewRules over a row: its id text, its planned name and `names` as read from the property.
    Q_INVOKABLE QString currentName(const kivo::PlanTypedNames& names, const QString& id, const QString& planned) const;
    Q_INVOKABLE bool pendingEdit(const kivo::PlanTypedNames& names, const QString& id, const QString& planned) const;
    Q_INVOKABLE bool offersKeepBoth(const QString& issue) const;
    // The operation's type as its raw value.
    Q_INVOKABLE bool keepBothEnabled(const QString& type) const;

Q_SIGNALS:
    void viewModelChanged();
    void namesChanged();
    void summaryChanged();

private:
    Followed<KivoViewModel> model_{this};
    Followed<ReviewFeature> review_{this}; // the view model's, beside it
    PlanTypedNames names_;
};

} // namespace kivo

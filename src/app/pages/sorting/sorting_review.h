#pragma once

#include "app/pages/shared/followed.h"
#include "app/view_model/quick_move_feature.h"

#include <QObject>
#include <QString>

#include <functional>

namespace kivo {

// The review of the staged moves under the deck: its toggle, the tray's execute button and the way
// back from the last quick move.
class SortingReview : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool showReview READ showReview WRITE setShowReview NOTIFY showReviewChanged)
    Q_PROPERTY(QString toggleLabel READ toggleLabel NOTIFY showReviewChanged)
    // The execute button: its label and whether the staged plan may run now.
    Q_PROPERTY(QString executeLabel READ executeLabel NOTIFY changed)
    Q_PROPERTY(bool canExecute READ canExecute NOTIFY changed)
    // Said beside the execute button while it is off (SortingReviewRules::executeBlockedReason).
    Q_PROPERTY(QString executeBlockedReason READ executeBlockedReason NOTIFY changed)

public:
    // `busy` tells whether an action runs, while which nothing executes; `tray` is the quick-move
    // tray the page follows.
    SortingReview(std::function<bool()> busy, const Followed<QuickMoveFeature>& tray, QObject* parent);

    bool showReview() const { return showReview_; }
    void setShowReview(bool on);
    QString toggleLabel() const;
    QString executeLabel() const;
    bool canExecute() const;
    QString executeBlockedReason() const;

    // A row's name editor offers "Áp dụng tên" for this typed name.
    Q_INVOKABLE bool showsApplyName(const QString& typed, const QString& destinationName) const;
    Q_INVOKABLE void undoQuickMove();

Q_SIGNALS:
    void showReviewChanged();
    void changed();

private:
    std::function<bool()> busy_;
    const Followed<QuickMoveFeature>& tray_;
    bool showReview_ = false;
};

} // namespace kivo

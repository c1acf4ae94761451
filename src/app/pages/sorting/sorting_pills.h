#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/sorting/sorting_derived.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/sorting_feature.h"

#include <QObject>
#include <QString>

#include <functional>

namespace kivo {

class SortingHeader;

// The row of queue pills: which confidence group the deck shows, each pill with its number of
// waiting files. The four rows stay while their titles change, so a click never lands on one being
// replaced.
class SortingPills : public QObject {
    Q_OBJECT

    // The four pills in order, keyed by their filter: title, filter, tone (a palette name), symbol
    // and selected.
    Q_PROPERTY(kivo::KeyedListModel* rows READ rows CONSTANT)

public:
    // `derived` is the page's and `reopenSkipped` its action; `run` is the sorting session the page
    // follows; `header` the companion a pill starts again.
    SortingPills(const SortingDerived& derived, std::function<void()> reopenSkipped,
                 const Followed<SortingFeature>& run, SortingHeader& header, QObject* parent);

    KeyedListModel* rows() { return &rows_; }

    // A pill: its group is chosen and its postponed files come back; the pin goes and the companion
    // starts again from its first line.
    Q_INVOKABLE void choose(const QString& filter);
    // The rows as of the page's last count.
    void refresh();

private:
    const SortingDerived& derived_;
    std::function<void()> reopenSkipped_;
    const Followed<SortingFeature>& run_;
    SortingHeader& header_;
    KeyedListModel rows_;
};

} // namespace kivo

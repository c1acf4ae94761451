#pragma once

#include "app/view_model/keyed_list_model.h"
#include "app/view_model/stack_rules.h"

#include <QObject>
#include <vector>

namespace kivo {

// A long list that a view shows only in part. Every row's place follows from the heights it is given,
// never from delegates measured as they are made, and only the rows that reach into the band the view
// shows (`show(top, bottom)`, in the list's own coordinates, margins included) are in `rows`,
// each with its `offset` (its top) and its `extent` beside its own values. Rows entering or leaving the band are
// inserted or removed by key and the others stay, so the view keeps what it made for them: however
// fast the band moves, the view holds only the rows in it.
class PlacedRows : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::KeyedListModel* rows READ rows CONSTANT)
    // The height of the whole list.
    Q_PROPERTY(double height READ height NOTIFY heightChanged)

public:
    // `roles` are the rows' own names, "id" among them; `spacing` lies between neighbouring rows.
    PlacedRows(const QByteArrayList& roles, double spacing, QObject* parent = nullptr);

    // The whole list, each row with its height.
    void place(QList<QVariantMap> rows, std::vector<double> heights);

    KeyedListModel* rows() const { return shown_; }
    double height() const { return height_; }
    // The view shows the band from `top` to `bottom`. Both ends move in one call: a jump set end by
    // end would for a moment span everything between the old band and the new, and make every row
    // in it.
    Q_INVOKABLE void show(double top, double bottom);

Q_SIGNALS:
    void heightChanged();

private:
    // Brings `rows` to the rows in the band; nothing changes while the same rows stay in it.
    void follow(bool placed);

    double spacing_;
    QList<QVariantMap> all_;
    std::vector<double> heights_;
    std::vector<double> tops_;
    double height_ = 0;
    double shownTop_ = 0;
    double shownBottom_ = 0;
    StackRules::Span span_;
    KeyedListModel* shown_;
};

} // namespace kivo

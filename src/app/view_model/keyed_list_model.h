#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QVariantMap>

namespace kivo {

// A list for views: each row is a small record of named values, one role per name, and the value
// under "id" is the row's key. New contents are brought in by key — rows that went are removed, new
// ones inserted, rows that changed place are moved and changed values announced — so that a view
// keeps every delegate whose row is still there (a reset would rebuild them all, thumbnails included).
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `roles` are the names every row carries; "id" must be among them.
    explicit KeyedListModel(QByteArrayList roles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(rows_.size()); }
    // The whole row, for views that act on one (an empty record outside the list).
    Q_INVOKABLE QVariantMap get(int row) const;
    // The row whose key is `key`, -1 when there is none: a windowed view scrolls to a row it has not made.
    Q_INVOKABLE int indexOf(const QString& key) const;

    // Makes the list equal to `rows`, in their order. Keys are expected to be unique; should one
    // repeat, the list still ends up equal to `rows`.
    void update(const QList<QVariantMap>& rows);

Q_SIGNALS:
    void countChanged();

private:
    QString key(const QVariantMap& row) const;
    // Replaces row `at` by `row`, announcing the roles whose values differ.
    void replace(int at, const QVariantMap& row);

    QByteArrayList roles_;
    QList<QVariantMap> rows_;
};

} // namespace kivo

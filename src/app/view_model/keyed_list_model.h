#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QSet>
#include <QVariantMap>

namespace kivo {

// A list for views: each row is a small record of named values, one role per name, and the value
// under "id" is the row's key. New contents are brought in by key — rows that went are removed, new
// ones inserted, rows that changed place are moved and changed values announced — so that a view
// keeps every delegate whose row is still there (a reset would rebuild them all, thumbnails included).
// The rows are held as maps of their values; a list of many records holds the records themselves
// instead and works a value out as a view reads it (KeyedRecordModel).
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `roles` are the names every row carries; "id" must be among them.
    explicit KeyedListModel(QByteArrayList roles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(heldCount()); }
    // The whole row, for views that act on one (an empty record outside the list).
    Q_INVOKABLE QVariantMap get(int row) const;
    // The row whose key is `key`, -1 when there is none: a windowed view scrolls to a row it has not made.
    Q_INVOKABLE int indexOf(const QString& key) const;

    // Makes the list equal to `rows`, in their order. Keys are expected to be unique; should one
    // repeat, the list still ends up equal to `rows`.
    void update(const QList<QVariantMap>& rows);

Q_SIGNALS:
    void countChanged();

protected:
    const QByteArrayList& roles() const { return roles_; }

    // The rows as the list holds them, for a list that holds them otherwise than as maps.
    virtual qsizetype heldCount() const { return rows_.size(); }
    virtual QString heldKey(qsizetype at) const;
    // The value of row `at` under the role in `column` of the names.
    virtual QVariant heldValue(qsizetype at, qsizetype column) const;
    virtual QVariantMap heldRow(qsizetype at) const { return rows_.at(at); }

    // Brings the held rows to the incoming ones by key, announcing every step to the views. `rows`
    // holds both and changes the held ones when asked:
    //   qsizetype incomingCount() const; QString incomingKey(qsizetype) const;
    //   void insert(qsizetype at, qsizetype incoming); void remove(qsizetype at);
    //   void move(qsizetype from, qsizetype to); void truncate(qsizetype size);
    //   QList<int> replace(qsizetype at, qsizetype incoming): puts the incoming row in place of the held
    //   one, answering the roles whose values differ.
    // The held rows are read through heldCount and heldKey.
    template <typename Rows>
    void bringIn(Rows& rows);

private:
    QByteArrayList roles_;
    QList<QVariantMap> rows_;
};

template <typename Rows>
void KeyedListModel::bringIn(Rows& rows) {
    const qsizetype before = heldCount();
    const qsizetype wantedCount = rows.incomingCount();
    if (before > 0) {
        QSet<QString> wanted;
        wanted.reserve(wantedCount);
        for (qsizetype at = 0; at < wantedCount; ++at) {
            wanted.insert(rows.incomingKey(at));
        }
        // From the end, so the rows still to be looked at keep their places.
        for (qsizetype at = heldCount() - 1; at >= 0; --at) {
            if (!wanted.contains(heldKey(at))) {
                beginRemoveRows({}, int(at), int(at));
                rows.remove(at);
                endRemoveRows();
            }
        }
    }
    // Rows before `at` are final; the row for incoming row `at` is found among the rest, or made.
    for (qsizetype at = 0; at < wantedCount; ++at) {
        const QString wantedKey = rows.incomingKey(at);
        qsizetype found = -1;
        for (qsizetype candidate = at; candidate < heldCount(); ++candidate) {
            if (heldKey(candidate) == wantedKey) {
                found = candidate;
                break;
            }
        }
        if (found < 0) {
            beginInsertRows({}, int(at), int(at));
            rows.insert(at, at);
            endInsertRows();
            continue;
        }
        if (found != at) {
            beginMoveRows({}, int(found), int(found), {}, int(at));
            rows.move(found, at);
            endMoveRows();
        }
        const QList<int> changed = rows.replace(at, at);
        if (!changed.isEmpty()) {
            Q_EMIT dataChanged(index(int(at)), index(int(at)), changed);
        }
    }
    // Only a repeated key leaves rows over.
    if (heldCount() > wantedCount) {
        beginRemoveRows({}, int(wantedCount), int(heldCount() - 1));
        rows.truncate(wantedCount);
        endRemoveRows();
    }
    if (heldCount() != before) {
        Q_EMIT countChanged();
    }
}

} // namespace kivo

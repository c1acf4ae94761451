/*
 * Serves rows of named values to views and brings new contents in by key, in the smallest steps
 * the views can follow. `update` wraps the held and the incoming rows in `MapRows` and hands it to
 * `bringIn`, which decides and announces each step while `MapRows` carries it out. Role numbers
 * are the places in `roles_` counted from `Qt::UserRole`, and `replace`, `data` and `roleNames`
 * must agree on that.
 */
#include "app/view_model/keyed_list_model.h"

namespace kivo {

namespace {

const QString keyName = QStringLiteral("id");

// The held maps brought to the incoming ones.
struct MapRows {
    QList<QVariantMap>& held;
    const QList<QVariantMap>& incoming;
    const QByteArrayList& roles;

    qsizetype incomingCount() const { return incoming.size(); }
    QString incomingKey(qsizetype at) const { return incoming.at(at).value(keyName).toString(); }
    void insert(qsizetype at, qsizetype from) { held.insert(at, incoming.at(from)); }
    void remove(qsizetype at) { held.removeAt(at); }
    void move(qsizetype from, qsizetype to) { held.move(from, to); }
    void truncate(qsizetype size) { held.erase(held.begin() + size, held.end()); }
    QList<int> replace(qsizetype at, qsizetype from) {
        const QVariantMap& row = incoming.at(from);
        QList<int> changed;
        for (int column = 0; column < roles.size(); ++column) {
            const QString name = QString::fromUtf8(roles.at(column));
            if (held.at(at).value(name) != row.value(name)) {
                changed.append(Qt::UserRole + column);
            }
        }
        // The whole map is taken over, even values without a role: those are not announced, but
        // `get` returns them.
        held[at] = row;
        return changed;
    }
};

} // namespace

KeyedListModel::KeyedListModel(QByteArrayList roles, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roles)) {
    Q_ASSERT(roles_.contains(keyName.toUtf8()));
}

int KeyedListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, being a row, has no children.
    return parent.isValid() ? 0 : count();
}

QVariant KeyedListModel::data(const QModelIndex& index, int role) const {
    const int column = role - Qt::UserRole;
    // Built-in roles such as `Qt::DisplayRole` lie below `Qt::UserRole`, give a negative column
    // and get an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || column < 0 ||
        column >= roles_.size()) {
        return {};
    }
    return heldValue(index.row(), column);
}

QHash<int, QByteArray> KeyedListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int column = 0; column < roles_.size(); ++column) {
        names.insert(Qt::UserRole + column, roles_.at(column));
    }
    return names;
}

QVariantMap KeyedListModel::get(int row) const {
    return row >= 0 && row < count() ? heldRow(row) : QVariantMap();
}

int KeyedListModel::indexOf(const QString& key) const {
    for (qsizetype at = 0; at < heldCount(); ++at) {
        if (heldKey(at) == key) {
            return int(at);
        }
    }
    return -1;
}

QString KeyedListModel::heldKey(qsizetype at) const {
    return rows_.at(at).value(keyName).toString();
}

QVariant KeyedListModel::heldValue(qsizetype at, qsizetype column) const {
    return rows_.at(at).value(QString::fromUtf8(roles_.at(column)));
}

// Held a, b, c and incoming c, a, d: b is removed, c moves to the front, a stays and d is inserted
// at the end.
void KeyedListModel::update(const QList<QVariantMap>& rows) {
    // Refers to `rows_` itself, so `heldCount` and `heldKey` see each step as soon as it is done.
    MapRows brought{rows_, rows, roles_};
    bringIn(brought);
}

} // namespace kivo

#include "moc_keyed_list_model.cpp"

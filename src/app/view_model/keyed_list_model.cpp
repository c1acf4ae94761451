#include "app/view_model/keyed_list_model.h"

#include <QSet>

namespace kivo {

namespace {
const QString keyName = QStringLiteral("id");
}

KeyedListModel::KeyedListModel(QByteArrayList roles, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roles)) {
    Q_ASSERT(roles_.contains(keyName.toUtf8()));
}

int KeyedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant KeyedListModel::data(const QModelIndex& index, int role) const {
    const int column = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || column < 0 ||
        column >= roles_.size()) {
        return {};
    }
    return rows_.at(index.row()).value(QString::fromUtf8(roles_.at(column)));
}

QHash<int, QByteArray> KeyedListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int column = 0; column < roles_.size(); ++column) {
        names.insert(Qt::UserRole + column, roles_.at(column));
    }
    return names;
}

QVariantMap KeyedListModel::get(int row) const {
    return row >= 0 && row < count() ? rows_.at(row) : QVariantMap();
}

int KeyedListModel::indexOf(const QString& key) const {
    for (int at = 0; at < count(); ++at) {
        if (this->key(rows_.at(at)) == key) {
            return at;
        }
    }
    return -1;
}

QString KeyedListModel::key(const QVariantMap& row) const {
    return row.value(keyName).toString();
}

void KeyedListModel::replace(int at, const QVariantMap& row) {
    QList<int> changed;
    for (int column = 0; column < roles_.size(); ++column) {
        const QString name = QString::fromUtf8(roles_.at(column));
        if (rows_.at(at).value(name) != row.value(name)) {
            changed.append(Qt::UserRole + column);
        }
    }
    rows_[at] = row;
    if (!changed.isEmpty()) {
        Q_EMIT dataChanged(index(at), index(at), changed);
    }
}

void KeyedListModel::update(const QList<QVariantMap>& rows) {
    const int before = count();
    QSet<QString> wanted;
    for (const QVariantMap& row : rows) {
        wanted.insert(key(row));
    }
    // From the end, so the rows still to be looked at keep their places.
    for (int at = count() - 1; at >= 0; --at) {
        if (!wanted.contains(key(rows_.at(at)))) {
            beginRemoveRows({}, at, at);
            rows_.removeAt(at);
            endRemoveRows();
        }
    }
    // Rows before `at` are final; the row for rows[at] is found among the rest, or made.
    for (int at = 0; at < rows.size(); ++at) {
        const QString wantedKey = key(rows.at(at));
        int found = -1;
        for (int candidate = at; candidate < count(); ++candidate) {
            if (key(rows_.at(candidate)) == wantedKey) {
                found = candidate;
                break;
            }
        }
        if (found < 0) {
            beginInsertRows({}, at, at);
            rows_.insert(at, rows.at(at));
            endInsertRows();
            continue;
        }
        if (found != at) {
            beginMoveRows({}, found, found, {}, at);
            rows_.move(found, at);
            endMoveRows();
        }
        replace(at, rows.at(at));
    }
    // Only a repeated key leaves rows over.
    if (count() > rows.size()) {
        beginRemoveRows({}, int(rows.size()), count() - 1);
        rows_.erase(rows_.begin() + rows.size(), rows_.end());
        endRemoveRows();
    }
    if (count() != before) {
        Q_EMIT countChanged();
    }
}

} // namespace kivo

#include "moc_keyed_list_model.cpp"

#pragma once

#include "app/view_model/keyed_list_model.h"

#include <utility>
#include <vector>

namespace kivo {

// A keyed list of many records, such as the waiting files: it keeps the list of records it was given,
// shared with whoever gave it (a QList copies nothing until one side changes it), and a pointer to
// each row's record, so that a row costs a pointer instead of a map of its values; the value of a
// role is worked out from the record whenever a view reads it. Brought in by key like every
// KeyedListModel, through its own update only; a record's key is its id().
template <typename Record>
class KeyedRecordModel final : public KeyedListModel {
public:
    // The value `record` shows under `role`, one of the list's role names.
    using Value = QVariant (*)(const Record& record, const QByteArray& role);

    KeyedRecordModel(QByteArrayList roles, Value value, QObject* parent = nullptr)
        : KeyedListModel(std::move(roles), parent), value_(value) {}

    // Makes the list equal to `records`, in their order.
    void update(const QList<Record>& records) {
        // The very list held (shared, so unchanged): every snapshot that leaves the files alone.
        if (records.constData() == records_.constData() && records.size() == records_.size()) {
            return;
        }
        // Until every row points into the new list, the rows not yet brought in point into the old one.
        const QList<Record> previous = std::exchange(records_, records);
        Rows rows{*this};
        bringIn(rows);
    }

protected:
    qsizetype heldCount() const override { return qsizetype(rows_.size()); }
    QString heldKey(qsizetype at) const override { return rows_[std::size_t(at)]->id(); }
    QVariant heldValue(qsizetype at, qsizetype column) const override {
        return value_(*rows_[std::size_t(at)], roles().at(column));
    }
    QVariantMap heldRow(qsizetype at) const override {
        QVariantMap row;
        for (const QByteArray& role : roles()) {
            row.insert(QString::fromUtf8(role), value_(*rows_[std::size_t(at)], role));
        }
        return row;
    }

private:
    // The held rows brought to the records of the list just given.
    struct Rows {
        KeyedRecordModel& model;

        const Record& incoming(qsizetype at) const { return model.records_.constData()[at]; }
        qsizetype incomingCount() const { return model.records_.size(); }
        QString incomingKey(qsizetype at) const { return incoming(at).id(); }
        void insert(qsizetype at, qsizetype from) { model.rows_.insert(model.rows_.begin() + at, &incoming(from)); }
        void remove(qsizetype at) { model.rows_.erase(model.rows_.begin() + at); }
        void move(qsizetype from, qsizetype to) {
            const Record* row = model.rows_[std::size_t(from)];
            model.rows_.erase(model.rows_.begin() + from);
            model.rows_.insert(model.rows_.begin() + to, row);
        }
        void truncate(qsizetype size) { model.rows_.resize(std::size_t(size)); }
        QList<int> replace(qsizetype at, qsizetype from) {
            const Record*& held = model.rows_[std::size_t(at)];
            const Record& record = incoming(from);
            QList<int> changed;
            // The same record (the list came again unchanged) shows the same values.
            if (held != &record) {
                for (int column = 0; column < model.roles().size(); ++column) {
                    const QByteArray& role = model.roles().at(column);
                    if (model.value_(*held, role) != model.value_(record, role)) {
                        changed.append(Qt::UserRole + column);
                    }
                }
            }
            held = &record;
            return changed;
        }
    };

    Value value_;
    QList<Record> records_;
    std::vector<const Record*> rows_;
};

} // namespace kivo

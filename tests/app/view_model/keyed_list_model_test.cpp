/*
 * Checks that a list model given a whole new list announces it as row insertions, removals, moves
 * and changed roles, matched by key, and not as a reset. The same cases run over a model holding
 * rows as maps and one holding records whose values a function works out, both reached through the
 * shared base type. Spies are attached once the starting rows are set, so they count just the
 * update under test, while Qt's model tester aborts the run if the model breaks its contract.
 */
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/keyed_record_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;

namespace {

QVariantMap row(const QString& id, const QString& name) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

QStringList keys(const KeyedListModel& model) {
    QStringList result;
    for (int at = 0; at < model.count(); ++at) {
        result.append(model.get(at).value(QStringLiteral("id")).toString());
    }
    return result;
}

// Names are derived from the ids, so a row that stays under its key also keeps its values.
QList<QVariantMap> rows(const QStringList& ids) {
    QList<QVariantMap> result;
    for (const QString& id : ids) {
        result.append(row(id, id.toLower()));
    }
    return result;
}

// A record as a list of many holds it, its values worked out as they are read.
struct Named {
    QString key;
    QString name;
    const QString& id() const { return key; }
};

// A role it does not know gives an invalid QVariant, not an empty string.
QVariant namedValue(const Named& record, const QByteArray& role) {
    return role == "id" ? QVariant(record.key) : role == "name" ? QVariant(record.name) : QVariant();
}

QList<Named> records(const QStringList& ids) {
    QList<Named> result;
    for (const QString& id : ids) {
        result.append({id, id.toLower()});
    }
    return result;
}

// The one change `changed` saw: the role `role` of the row `row` alone, which now reads `value`.
void expectOneChange(const QSignalSpy& changed, const QAbstractItemModel& model, int row, const QByteArray& role,
                     const QString& value) {
    // ASSERT guards the indexing below, which needs one recorded signal. In dataChanged, argument
    // 0 is the first changed index and argument 2 the list of roles. A failed ASSERT ends this
    // helper, not the test that called it.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), row);
    const auto roles = changed.at(0).at(2).value<QList<int>>();
    ASSERT_EQ(roles.size(), 1);
    EXPECT_EQ(model.roleNames().value(roles.front()), role);
    EXPECT_EQ(model.data(model.index(row, 0), roles.front()).toString(), value);
}

} // namespace

TEST(KeyedListModel, FollowsEveryChangeByKeyWithoutAReset) {
    struct Case {
        const char* name;
        QStringList before;
        QStringList after;
        int inserted;
        int removed;
        int moved;
    };
    // The numbers are inserted, removed and moved. From A B C to C A B, moving C to the front is
    // enough: 0, 0, 1. From A B C D to E D B F, A and C go, E and F come, and D passes B: 2, 2, 1.
    // Reversing four rows takes three moves, as the last row then falls into place.
    const Case cases[] = {
        {"filled from empty", {}, {"A", "B", "C"}, 3, 0, 0},
        {"emptied", {"A", "B", "C"}, {}, 0, 3, 0},
        {"one added in the middle", {"A", "C"}, {"A", "B", "C"}, 1, 0, 0},
        {"one removed from the middle", {"A", "B", "C"}, {"A", "C"}, 0, 1, 0},
        {"reordered", {"A", "B", "C"}, {"C", "A", "B"}, 0, 0, 1},
        {"reversed", {"A", "B", "C", "D"}, {"D", "C", "B", "A"}, 0, 0, 3},
        {"everything at once", {"A", "B", "C", "D"}, {"E", "D", "B", "F"}, 2, 2, 1},
        {"a repeated key", {"A"}, {"A", "A"}, 1, 0, 0},
    };
    // Rows held as maps, and rows that are records held once.
    KeyedListModel maps({"id", "name"});
    KeyedRecordModel<Named> held({"id", "name"}, &namedValue);
    const std::pair<KeyedListModel*, std::function<void(const QStringList&)>> models[] = {
        {&maps, [&](const QStringList& ids) { maps.update(rows(ids)); }},
        {&held, [&](const QStringList& ids) { held.update(records(ids)); }},
    };
    for (const auto& [model, update] : models) {
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            update(test.before);
            // Created once the starting rows are in and alive until the end of the pass, so it
            // watches the update and the final emptying.
            QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            QSignalSpy resets(model, &QAbstractItemModel::modelReset);
            QSignalSpy layouts(model, &QAbstractItemModel::layoutChanged);
            QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
            QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
            QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
            QSignalSpy counted(model, &KeyedListModel::countChanged);

            update(test.after);

            EXPECT_EQ(keys(*model), test.after);
            // Every key is found where it now stands, and a key that went is found nowhere.
            for (const QString& key : test.before + test.after) {
                // A missing key gives -1 on both sides, and a repeated one its first position.
                EXPECT_EQ(model->indexOf(key), test.after.indexOf(key)) << key.toStdString();
            }
            EXPECT_EQ(resets.count() + layouts.count(), 0);
            EXPECT_EQ(inserted.count(), test.inserted);
            EXPECT_EQ(removed.count(), test.removed);
            EXPECT_EQ(moved.count(), test.moved);
            // Equal sizes mean no signal even when rows were exchanged: two in and two out leave
            // the count as it was.
            EXPECT_EQ(counted.count(), test.before.size() == test.after.size() ? 0 : 1);
            update({});
        }
    }
}

TEST(KeyedListModel, RecordsAreHeldOnceAndReadAsTheyAre) {
    KeyedRecordModel<Named> model({"id", "name"}, &namedValue);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<Named> shown{{"A", "a.png"}, {"B", "b.png"}};
    model.update(shown);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The same list again: nothing to announce, and nothing copied.
    model.update(shown);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(shown.isDetached()) << "the list is shared with the one who gave it";

    // Copying shares the data; writing to element 0 then detaches this copy, so shown and the
    // model's list keep the old name and there is a difference to find.
    QList<Named> renamed = shown;
    renamed[0].name = QStringLiteral("a-final.png");
    model.update(renamed);
    expectOneChange(changed, model, 0, "name", "a-final.png");
    EXPECT_EQ(model.get(1), (QVariantMap{{"id", "B"}, {"name", "b.png"}}));
    EXPECT_TRUE(model.get(2).isEmpty());
}

TEST(KeyedListModel, AnnouncesOnlyTheRolesThatChanged) {
    KeyedListModel model({"id", "name", "size"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QVariantMap first = row("A", "a.png");
    // The size is the same before and after the rename, so it must not show up among the announced
    // roles.
    first.insert(QStringLiteral("size"), 10);
    model.update({first, row("B", "b.png")});

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVariantMap renamed = first;
    renamed.insert(QStringLiteral("name"), QStringLiteral("a-final.png"));
    model.update({renamed, row("B", "b.png")});

    expectOneChange(changed, model, 0, "name", "a-final.png");

    changed.clear();
    model.update({renamed, row("B", "b.png")});
    EXPECT_EQ(changed.count(), 0) << "an unchanged row announces nothing";
    EXPECT_TRUE(model.get(5).isEmpty());
}

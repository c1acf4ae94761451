#include "app/view_model/keyed_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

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

QList<QVariantMap> rows(const QStringList& ids) {
    QList<QVariantMap> result;
    for (const QString& id : ids) {
        result.append(row(id, id.toLower()));
    }
    return result;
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
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        KeyedListModel model({"id", "name"});
        model.update(rows(test.before));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy counted(&model, &KeyedListModel::countChanged);

        model.update(rows(test.after));

        EXPECT_EQ(keys(model), test.after);
        // Every key is found where it now stands, and a key that went is found nowhere.
        for (const QString& key : test.before + test.after) {
            EXPECT_EQ(model.indexOf(key), test.after.indexOf(key)) << key.toStdString();
        }
        EXPECT_EQ(resets.count() + layouts.count(), 0);
        EXPECT_EQ(inserted.count(), test.inserted);
        EXPECT_EQ(removed.count(), test.removed);
        EXPECT_EQ(moved.count(), test.moved);
        EXPECT_EQ(counted.count(), test.before.size() == test.after.size() ? 0 : 1);
    }
}

TEST(KeyedListModel, AnnouncesOnlyTheRolesThatChanged) {
    KeyedListModel model({"id", "name", "size"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QVariantMap first = row("A", "a.png");
    first.insert(QStringLiteral("size"), 10);
    model.update({first, row("B", "b.png")});

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVariantMap renamed = first;
    renamed.insert(QStringLiteral("name"), QStringLiteral("a-final.png"));
    model.update({renamed, row("B", "b.png")});

    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    const auto roles = changed.at(0).at(2).value<QList<int>>();
    ASSERT_EQ(roles.size(), 1);
    EXPECT_EQ(model.roleNames().value(roles.front()), "name");
    EXPECT_EQ(model.data(model.index(0), roles.front()).toString(), "a-final.png");

    changed.clear();
    model.update({renamed, row("B", "b.png")});
    EXPECT_EQ(changed.count(), 0) << "an unchanged row announces nothing";
    EXPECT_TRUE(model.get(5).isEmpty());
}

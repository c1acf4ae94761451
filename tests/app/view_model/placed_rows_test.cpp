#include "app/view_model/placed_rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// `count` rows "r0", "r1" … with a value of their own.
QList<QVariantMap> numbered(int count) {
    QList<QVariantMap> rows;
    for (int at = 0; at < count; ++at) {
        rows.append({{QStringLiteral("id"), QStringLiteral("r%1").arg(at)}, {QStringLiteral("name"), at}});
    }
    return rows;
}

QStringList shownKeys(const PlacedRows& placed) {
    QStringList keys;
    for (int at = 0; at < placed.rows()->count(); ++at) {
        keys.append(placed.rows()->get(at).value(QStringLiteral("id")).toString());
    }
    return keys;
}

} // namespace

TEST(PlacedRows, ShowsTheRowsInTheBandWithTheirPlaces) {
    PlacedRows placed({"id", "name"}, 10);
    QAbstractItemModelTester tester(placed.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy heights(&placed, &PlacedRows::heightChanged);
    // Rows at 0–100, 110–310, 320–370, 380–480, 490–590.
    placed.place(numbered(5), {100, 200, 50, 100, 100});
    EXPECT_EQ(placed.height(), 590);
    EXPECT_EQ(heights.count(), 1);
    EXPECT_TRUE(shownKeys(placed).isEmpty()) << "nothing before the view says what it shows";

    placed.show(150, 390);
    ASSERT_EQ(shownKeys(placed), (QStringList{"r1", "r2", "r3"}));
    const QVariantMap third = placed.rows()->get(1);
    EXPECT_EQ(third.value("offset").toDouble(), 320);
    EXPECT_EQ(third.value("extent").toDouble(), 50);
    EXPECT_EQ(third.value("name").toInt(), 2);
}

TEST(PlacedRows, RowsThatStayInTheBandStayInTheModel) {
    PlacedRows placed({"id", "name"}, 0);
    QList<QVariantMap> rows = numbered(100);
    placed.place(rows, std::vector<double>(100, 50));
    placed.show(0, 200);
    ASSERT_EQ(shownKeys(placed), (QStringList{"r0", "r1", "r2", "r3"}));
    QAbstractItemModelTester tester(placed.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(placed.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(placed.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(placed.rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(placed.rows(), &QAbstractItemModel::dataChanged);

    // Half a row on: the first leaves, one row enters, the rest stay untouched.
    placed.show(75, 275);
    EXPECT_EQ(shownKeys(placed), (QStringList{"r1", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    // A leap to the end holds as few rows as the band covers, and makes none of those it leaps over.
    inserted.clear();
    placed.show(4800, 5000);
    EXPECT_EQ(shownKeys(placed), (QStringList{"r96", "r97", "r98", "r99"}));
    int made = 0;
    for (const QList<QVariant>& insertion : inserted) {
        made += insertion.at(2).toInt() - insertion.at(1).toInt() + 1;
    }
    EXPECT_EQ(made, 4);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changed.count(), 0);

    // A row above that grows moves those below without making them anew.
    std::vector<double> grown(100, 50);
    grown[10] = 150;
    inserted.clear();
    removed.clear();
    placed.place(rows, grown);
    EXPECT_EQ(placed.height(), 5100);
    EXPECT_EQ(shownKeys(placed), (QStringList{"r94", "r95", "r96", "r97"}));
    placed.show(4900, 5100);
    EXPECT_EQ(shownKeys(placed), (QStringList{"r96", "r97", "r98", "r99"}));
    EXPECT_EQ(placed.rows()->get(0).value("offset").toDouble(), 4900);
    EXPECT_GT(changed.count(), 0) << "the rows kept are told their new places";

    // A row's own value that changes is announced on the row shown.
    rows[98].insert(QStringLiteral("name"), QStringLiteral("renamed"));
    changed.clear();
    placed.place(rows, grown);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(placed.rows()->get(2).value("name").toString(), "renamed");
    EXPECT_EQ(resets.count(), 0);
}

/*
 * Covers the filter pills: what choosing one does to postponed files and the companion's line, and
 * how the pill rows follow the counts. The tests act through the card, header and pills of one
 * page and read the result from the view model and the row model, so they also show that these
 * parts share one state.
 */
#include "sorting_page_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

TEST_F(SortingPageTest, APillReopensItsGroupAndRestartsTheLine) {
    // Skipping both files empties the deck, which switches the companion to its lines for
    // postponed files.
    page->card()->skip();
    page->card()->skip();
    page->header()->nextLine();
    EXPECT_EQ(page->header()->dialogue(),
              QString::fromUtf8("Không cần làm hết một lần đâu. Khi sẵn sàng, mình cùng xem tiếp!"));
    page->pills()->choose("Ready");
    EXPECT_EQ(viewModel->sorting()->filter(), "Ready");
    // Choosing Ready brings back b.png, which is in that group. a.png has no idea and stays
    // postponed.
    EXPECT_EQ(viewModel->sorting()->skipped(), std::set<QString>{snapshot.files[0].file.fingerprint()});
    EXPECT_EQ(page->card()->topPath(), "/in/b.png");
    EXPECT_EQ(page->header()->dialogueIndex(), 0);
    EXPECT_EQ(page->header()->dialogue(), QString::fromUtf8("Bạn ơi, mình đưa tệp về nhà nhé?"));
}

// The four pills stay while their counts change, so that a click never lands on a pill being replaced.
TEST_F(SortingPageTest, ThePillsKeepTheirRowsWhileTheirCountsChange) {
    KeyedListModel* rows = page->pills()->rows();
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(rows->count(), 4);
    EXPECT_EQ(rows->get(0).value("filter"), "All");
    EXPECT_EQ(rows->get(0).value("title"), QString::fromUtf8("Tất cả 2"));
    EXPECT_TRUE(rows->get(0).value("selected").toBool());
    EXPECT_EQ(rows->get(3).value("filter"), "No Idea");
    EXPECT_EQ(rows->get(3).value("title"), QString::fromUtf8("Chưa rõ 1"));

    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    // Staging a.png takes it out of two counts at once: all files go from 2 to 1, those with no
    // idea from 1 to 0.
    page->card()->choose(uuidText(lumen.id));
    answerMove("/in/a.png", true);
    EXPECT_EQ(rows->get(0).value("title"), QString::fromUtf8("Tất cả 1"));
    EXPECT_EQ(rows->get(3).value("title"), QString::fromUtf8("Chưa rõ 0"));
    page->pills()->choose("Ready");
    EXPECT_FALSE(rows->get(0).value("selected").toBool());
    EXPECT_TRUE(rows->get(1).value("selected").toBool());
    // Counts cannot be negative, so a sum of zero means that none of the three signals came.
    EXPECT_EQ(inserted.count() + removed.count() + reset.count(), 0);
    EXPECT_GT(changed.count(), 0);
}

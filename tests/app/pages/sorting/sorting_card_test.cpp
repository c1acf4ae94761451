/*
 * Tests the sorting page through its card, subfolder, header and shelf, on the view model and
 * files that the fixture sets up. Skipping or choosing acts on the top card and starts the
 * session. A choice gathers the page's values into a scripted move request, and the next card
 * appears once the move is answered.
 */
#include "sorting_page_fixture.h"

#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

TEST_F(SortingPageTest, StartsFromTheTopCard) {
    EXPECT_EQ(page->card()->topPath(), "/in/a.png");
    EXPECT_EQ(page->card()->category(), Category::working);
    EXPECT_EQ(page->card()->suggestedId(), uuidText(lumen.id));
    EXPECT_TRUE(page->subfolder()->groupBySubjob());
    EXPECT_EQ(page->header()->headerCount(), QString::fromUtf8("2 tệp"));
    EXPECT_EQ(page->shelf()->projects()->count(), 1);
    EXPECT_EQ(page->shelf()->projects()->get(0).value("aliases").toStringList(), QStringList{"LM"});
}

// The clock moves on by 30 between the two calls, so a second start would show as a later time.
TEST_F(SortingPageTest, BeginSetsTheSessionStartOnce) {
    page->begin();
    EXPECT_EQ(viewModel->sorting()->started(), now);
    const Instant first = now;
    now = now + 30;
    page->begin();
    EXPECT_EQ(viewModel->sorting()->started(), first);
}

// The first skip brings up b.png with a category of its own. The second empties the deck, but both
// files still count as skipped in the group.
TEST_F(SortingPageTest, SkipPostponesTheTopCardAndOnAnEmptyDeckDoesNothing) {
    page->card()->skip();
    EXPECT_EQ(viewModel->sorting()->started(), now);
    EXPECT_EQ(page->card()->topPath(), "/in/b.png");
    EXPECT_EQ(page->card()->category(), Category::assets);
    page->card()->skip();
    EXPECT_FALSE(page->card()->hasCard());
    EXPECT_EQ(page->card()->skippedInGroup(), 2);
}

TEST_F(SortingPageTest, SkipOnAnEmptyDeckStartsNoSession) {
    // This snapshot replaces the fixture's files and leaves no card, which the assertion confirms
    // before the skip.
    viewModel->apply(liveRun());
    ASSERT_FALSE(page->card()->hasCard());
    page->card()->skip();
    EXPECT_FALSE(viewModel->sorting()->started());
    EXPECT_TRUE(viewModel->sorting()->skipped().empty());
}

// The values are set on two parts of the page and must arrive together in one request. The
// grouping is left as it started, which is true.
TEST_F(SortingPageTest, ChoosePassesThePageValues) {
    page->card()->setCategory(Category::exportFolder);
    page->card()->setSuggestSortName(false);
    page->subfolder()->setCustomSubfolder("Menu");
    page->card()->choose(uuidText(lumen.id));
    ASSERT_EQ(script->methods().last(), "quickMovePlan");
    const QuickMoveArguments& asked = script->arguments<QuickMoveArguments>(script->calls.size() - 1);
    EXPECT_EQ(asked.fingerprint, snapshot.files[0].file.fingerprint());
    EXPECT_EQ(asked.projectID, lumen.id);
    EXPECT_EQ(asked.category, Category::exportFolder);
    EXPECT_FALSE(asked.suggestName);
    EXPECT_EQ(asked.subfolder, QStringLiteral("Menu"));
    EXPECT_TRUE(asked.groupBySubjob);
    EXPECT_EQ(viewModel->sorting()->started(), now);
}

// The fingerprint names the card the user meant. If another card is on top by then, nothing is
// requested and no session starts, and the same call with the top card's fingerprint goes through.
TEST_F(SortingPageTest, AGivenFingerprintNotOnTopStagesNothing) {
    const size_t calls = script->calls.size();
    page->choose(uuidText(lumen.id), snapshot.files[1].file.fingerprint());
    EXPECT_EQ(script->calls.size(), calls);
    EXPECT_FALSE(viewModel->sorting()->started());
    page->choose(uuidText(lumen.id), snapshot.files[0].file.fingerprint());
    EXPECT_EQ(script->calls.size(), calls + 1);
}

TEST_F(SortingPageTest, ANewTopCardResetsCategoryDetailsAndRename) {
    page->card()->setCategory(Category::reference);
    page->card()->setShowDetails(true);
    page->card()->setShowRename(true);
    page->card()->choose(uuidText(lumen.id));
    // The move has to be answered before b.png comes up. The category is then worked out for the
    // new card, not carried over from the choice of reference.
    answerMove("/in/a.png", true);
    EXPECT_EQ(page->card()->topPath(), "/in/b.png");
    EXPECT_EQ(page->card()->category(), Category::assets);
    EXPECT_FALSE(page->card()->showDetails());
    EXPECT_FALSE(page->card()->showRename());
}

TEST_F(SortingPageTest, AnEqualSnapshotAnnouncesNoTopCardChange) {
    // The spies start after the setup, so they count just what the repeated snapshot causes. The
    // open details would close if the card were taken as new.
    QSignalSpy top(page->card(), &SortingCard::topCardChanged);
    QSignalSpy derived(page.get(), &SortingPage::derivedChanged);
    page->card()->setShowDetails(true);
    viewModel->apply(snapshot);
    EXPECT_EQ(top.count(), 0);
    EXPECT_EQ(derived.count(), 0);
    EXPECT_TRUE(page->card()->showDetails());
}

TEST_F(SortingPageTest, PublishesTheTopCardsSizeAsText) {
    EXPECT_EQ(page->card()->topSizeText(), QString::fromUtf8("10 byte"));
}

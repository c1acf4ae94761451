/*
 * Tests how a drag highlights, scrolls and drops a card on the page, and when the project search
 * is offered. A pointer position goes in through the card object; the outcome is read from the
 * shelf, the trash and the view model, so the tests cover how these parts act together. Geometry
 * arrives through the page's measure signal, which the drag fixture answers with fixed frames.
 * Engine calls are recorded by the script and left unanswered, so a requested move keeps the view
 * model busy.
 */
#include "sorting_page_fixture.h"

#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

// A drag over the page: the shelf on the right with Lumen's tile and the trash target on top.

class SortingDragTest : public SortingPageTest {
protected:
    void SetUp() override {
        SortingPageTest::SetUp();
        page->setViewportSize(QSizeF(1000, 600));
        // The lambda reads tile afresh at each signal, so a test may move the tile before its next
        // hover. With page as context object, the connection ends together with the page.
        QObject::connect(page.get(), &SortingPage::measure, page.get(), [this] {
            page->setShelfBounds(QRectF(500, 100, 400, 400));
            page->setTrashBounds(QRectF(503, 100, 394, 44));
            page->setFolderFrame(uuidText(lumen.id), tile);
        });
    }
    // The index isn't checked and must name an existing snapshot file: 0 is the top card, 1 the
    // card below it.
    QVariant card(int index) const { return QVariant::fromValue(snapshot.files[std::size_t(index)].file); }

    // Spans x 503 to 628 and y 160 to 245, so it starts 16 below the trash target's lower edge at
    // 144.
    QRectF tile{503, 160, 125, 85};
    const QPointF middle{700, 300}; // on the shelf, clear of the tile and the bands
};

TEST_F(SortingDragTest, HoverIsAnnouncedOnlyWhenItChanges) {
    QSignalSpy hovered(page->shelf(), &SortingShelf::hoveredProjectChanged);
    QSignalSpy trash(page->trash(), &SortingTrash::hoveredChanged);
    QSignalSpy direction(page->shelf(), &SortingShelf::autoScrollDirectionChanged);
    page->card()->updateHover(tile.center());
    page->card()->updateHover(tile.center() + QPointF(10, 5));
    // The corner still counts as inside the tile. At 60 below the shelf's top edge it is also
    // clear of the upper scroll band, so the direction spy stays at 0.
    page->card()->updateHover(tile.topLeft());
    EXPECT_EQ(page->shelf()->hoveredProject(), uuidText(lumen.id));
    EXPECT_EQ(hovered.count(), 1);
    EXPECT_EQ(page->shelf()->projects()->get(0).value("targeted"), true);
    EXPECT_EQ(trash.count(), 0);
    EXPECT_EQ(direction.count(), 0);
    page->card()->updateHover(middle);
    EXPECT_EQ(page->shelf()->hoveredProject(), QString());
    EXPECT_EQ(page->shelf()->projects()->get(0).value("targeted"), false);
    EXPECT_EQ(hovered.count(), 2);
}

TEST_F(SortingDragTest, AutoScrollTicksAtOnceWhileInABandAndStopsWithTheDrag) {
    QSignalSpy targets(page->shelf(), &SortingShelf::scrollTargetChanged);
    // The shelf ends at y 500, so 480 is 20 inside its lower edge and gives direction 1.
    page->card()->updateHover(QPointF(700, 480));
    EXPECT_EQ(page->shelf()->autoScrollDirection(), 1);
    EXPECT_TRUE(page->shelf()->autoScrolling());
    EXPECT_EQ(page->shelf()->scrollTarget(), uuidText(lumen.id)) << "the first tick runs at once";
    page->card()->updateHover(QPointF(700, 120)); // the top band, over the trash
    EXPECT_EQ(page->shelf()->autoScrollDirection(), -1);
    EXPECT_TRUE(page->trash()->hovered());
    EXPECT_TRUE(page->shelf()->autoScrolling());
    EXPECT_EQ(targets.count(), 1) << "the same tile asked for again";
    page->card()->updateHover(middle);
    EXPECT_FALSE(page->shelf()->autoScrolling());

    // Without projects nothing is asked for, and the ticks go on until the drag leaves the band.
    Snapshot bare = snapshot;
    bare.state.projects.clear();
    viewModel->apply(bare);
    // Clears the target left by the first tick; otherwise the empty value checked below couldn't
    // show that the new tick asks for nothing.
    page->shelf()->setScrollTarget(QString());
    page->card()->updateHover(QPointF(700, 480));
    EXPECT_TRUE(page->shelf()->autoScrolling());
    EXPECT_EQ(page->shelf()->scrollTarget(), QString());
    // The pointer is still in the lower band, so the end of the drag, not the position, has to
    // stop the scrolling.
    page->card()->handleDragEnded(QPointF(700, 480), QSizeF(0, 300), card(0));
    EXPECT_FALSE(page->shelf()->autoScrolling());
    EXPECT_EQ(page->shelf()->autoScrollDirection(), 0);
}

TEST_F(SortingDragTest, ReleaseActsOnTheDraggedCardOnly) {
    const size_t calls = script->calls.size();
    // b is not the top card: neither a tile nor a swipe acts on a.
    page->card()->updateHover(tile.center());
    // The tile is lit at this point, so the checks below also show that a release without effect
    // still clears the highlight.
    page->card()->handleDragEnded(tile.center(), QSizeF(-300, 100), card(1));
    page->card()->handleDragEnded(middle, QSizeF(-150, 0), card(1));
    page->card()->handleDragEnded(middle, QSizeF(150, 0), card(1));
    EXPECT_EQ(script->calls.size(), calls);
    EXPECT_TRUE(viewModel->sorting()->skipped().empty());
    EXPECT_EQ(page->shelf()->hoveredProject(), QString());
    EXPECT_FALSE(page->shelf()->projects()->get(0).value("targeted").toBool());

    // The trash takes the dragged card itself.
    page->card()->handleDragEnded(QPointF(520, 120), QSizeF(0, -200), card(1));
    ASSERT_EQ(script->methods().last(), "trashFile");
    EXPECT_EQ(script->arguments<FileRecord>(script->calls.size() - 1), snapshot.files[1].file);
}

TEST_F(SortingDragTest, ReleaseOnATileStagesAndWhileBusyDoesNothing) {
    // No hover comes first: the release has to get the frames measured and find the tile from its
    // own position.
    page->card()->handleDragEnded(tile.center(), QSizeF(-300, 100), card(0));
    ASSERT_EQ(script->methods().last(), "quickMovePlan");
    EXPECT_EQ(script->arguments<QuickMoveArguments>(script->calls.size() - 1).projectID, lumen.id);
    ASSERT_TRUE(viewModel->busy());
    EXPECT_FALSE(page->shelf()->projects()->get(0).value("tileEnabled").toBool());
    // Counted after the plan request, which stays unanswered, so growth could come only from the
    // releases made while busy.
    const size_t calls = script->calls.size();
    page->card()->updateHover(QPointF(520, 120));
    page->card()->handleDragEnded(QPointF(520, 120), QSizeF(0, -200), card(0));
    page->card()->handleDragEnded(middle, QSizeF(-150, 0), card(0));
    EXPECT_EQ(script->calls.size(), calls);
    EXPECT_FALSE(page->trash()->hovered());
    EXPECT_TRUE(viewModel->sorting()->skipped().empty());
}

TEST_F(SortingDragTest, ANewTopCardEndsTheHighlight) {
    // The tile now spans y 130 to 215 and the trash ends at 144, so (520, 140) hits both.
    tile.moveTop(130); // partly scrolled under the trash target
    page->card()->updateHover(QPointF(520, 140));
    ASSERT_EQ(page->shelf()->hoveredProject(), uuidText(lumen.id));
    ASSERT_TRUE(page->trash()->hovered());
    ASSERT_EQ(page->shelf()->autoScrollDirection(), -1);
    page->card()->skip();
    EXPECT_EQ(page->shelf()->hoveredProject(), QString());
    EXPECT_FALSE(page->trash()->hovered());
    EXPECT_FALSE(page->shelf()->autoScrolling());
}

TEST_F(SortingPageTest, TheSearchAppliesOnlyWhileItsFieldIsShown) {
    // Seven projects, one of them archived: the field is offered.
    Snapshot many = snapshot;
    for (int i = 1; i <= 6; ++i) {
        Project project =
            Project::make(QStringLiteral("P%1").arg(i), FilePath::absolute(QStringLiteral("/p/%1").arg(i)));
        if (i == 6) {
            project.status = ProjectStatus::archived;
        }
        many.state.projects.push_back(project);
    }
    viewModel->apply(many);
    EXPECT_TRUE(page->shelf()->showsProjectSearch());
    EXPECT_EQ(page->shelf()->projects()->count(), 6);
    page->shelf()->setProjectSearch("zz");
    EXPECT_EQ(page->shelf()->projects()->count(), 0);
    EXPECT_EQ(page->shelf()->shelfEmptyText(), QString::fromUtf8("Không tìm thấy dự án."));

    // Down to six: the field goes, and its text with it.
    QSignalSpy search(page->shelf(), &SortingShelf::projectSearchChanged);
    // Removes the archived P6: the total falls from seven to six while the listed projects stay at
    // 6. Six rows also show that "zz" no longer filters.
    many.state.projects.pop_back();
    viewModel->apply(many);
    EXPECT_FALSE(page->shelf()->showsProjectSearch());
    EXPECT_EQ(page->shelf()->projectSearch(), QString());
    EXPECT_EQ(search.count(), 1);
    EXPECT_EQ(page->shelf()->projects()->count(), 6);
}

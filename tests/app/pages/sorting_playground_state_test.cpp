/*
 * Tests the sorting page's state object against a real view model whose engine calls are recorded
 * and answered by a script. The fixture applies a snapshot with two waiting files and one project,
 * then attaches the page; tests act through the page and read the result from the page, the view
 * model or the recorded calls. A move takes two answers, first the plan and then its checks, and
 * until both are given the view model is busy. Frames for flights and drags are supplied in reply
 * to the page's measure signal. Derived fixtures add a one-file deck for sub-folders and fixed
 * geometry for drags.
 */
#include "app/pages/sorting_playground_state.h"

#include "../view_model/view_model_harness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

// Builds a classified file without touching the disk. The identity is the same for each file, so
// two files differ in their fingerprints through the path alone, and tests that need distinct
// cards must use distinct paths.
Classification waiting(const QString& path, ConfidenceState state, Category category = Category::reference) {
    const FilePath url = FilePath::absolute(path);
    Classification file;
    file.file = FileRecord{url, url.parent(), FileIdentity{1, 7, 10, Instant{0}}, std::nullopt, std::nullopt};
    file.state = state;
    file.category = category;
    return file;
}

} // namespace

// Holds the page, its view model and the snapshot both start from. SetUp assigns its values
// instead of appending to them, so a test can call it again for a fresh page between table cases.
class SortingStateTest : public ViewModelTest {
protected:
    void SetUp() override {
        // On a repeated SetUp this destroys the old page before the next line replaces the view
        // model it was given.
        page = std::make_unique<SortingPlaygroundState>();
        viewModel = started();
        lumen.aliases = QStringList{"LM"};
        // The two files differ in state and category, which lets a test tell from either value
        // which card is on top. Only a has a candidate project.
        Classification a = waiting("/in/a.png", ConfidenceState::noIdea, Category::working);
        a.candidates.push_back(Candidate{lumen.id, 3, {}});
        snapshot.state.projects = {lumen};
        snapshot.files = {a, waiting("/in/b.png", ConfidenceState::ready, Category::assets)};
        // Applied before the page is attached, so the page has to take its first top card from the
        // view model's present state, not from a change signal.
        viewModel->apply(snapshot);
        // Reads now at each call, so a test moves time on by assigning to that member.
        page->setClock([this] { return now; });
        page->setViewModel(viewModel.get());
    }

    // The engine's answers to the move `choose` asked for: the plan, then its checks.
    void answerMove(const QString& source, bool passes) {
        // The plan request must be the last recorded call. Its index is kept because answering it
        // makes the view model record another call, the check, at call + 1.
        const size_t call = script->calls.size() - 1;
        const OperationPlan plan = planOf({fileMove(source, QStringLiteral("/p/Lumen/x.png"))});
        script->answer(call, plan);
        // The check is answered for the plan the view model passed on, not for the local one. A
        // blocking answer puts its message on item 0, the plan's single move.
        const OperationPlan& asked = script->arguments<OperationPlan>(call + 1);
        script->answer(call + 1, passes ? passing(asked) : blocking(asked, 0, QStringLiteral("Destination exists.")));
    }

    // Frames as the page would measure them.
    void measureWith(bool tile, bool deck) {
        // Must run after SetUp, since the connection belongs to the current page and goes with it.
        QObject::connect(page.get(), &SortingPlaygroundState::measure, page.get(), [this, tile, deck] {
            if (tile) page->setFolderFrame(uuidText(lumen.id), QRectF(400, 100, 80, 60));
            // A null rectangle stands for a deck that has no bounds.
            page->setDeckBounds(deck ? QRectF(0, 0, 200, 300) : QRectF());
        });
    }

    // Declared before page, and members are destroyed in reverse order, so the view model outlives
    // the page that was given a pointer to it.
    std::unique_ptr<KivoViewModel> viewModel;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Snapshot snapshot = liveRun();
    std::unique_ptr<SortingPlaygroundState> page;
};

TEST_F(SortingStateTest, StartsFromTheTopCard) {
    EXPECT_EQ(page->topPath(), "/in/a.png");
    EXPECT_EQ(page->category(), Category::working);
    // Comes from the candidate that SetUp gave to a.
    EXPECT_EQ(page->suggestedId(), uuidText(lumen.id));
    EXPECT_TRUE(page->groupBySubjob());
    EXPECT_EQ(page->headerCount(), QString::fromUtf8("2 tệp"));
    EXPECT_EQ(page->projects()->count(), 1);
    EXPECT_EQ(page->projects()->get(0).value("aliases").toStringList(), QStringList{"LM"});
}

TEST_F(SortingStateTest, BeginSetsTheSessionStartOnce) {
    page->begin();
    EXPECT_EQ(viewModel->sorting()->started(), now);
    const Instant first = now;
    // With the clock moved on, a second begin that set the start again would give a value other
    // than first.
    now = now + 30;
    page->begin();
    EXPECT_EQ(viewModel->sorting()->started(), first);
}

TEST_F(SortingStateTest, SkipPostponesTheTopCardAndOnAnEmptyDeckDoesNothing) {
    // Skipping also starts the session, without a call to begin.
    page->skip();
    EXPECT_EQ(viewModel->sorting()->started(), now);
    EXPECT_EQ(page->topPath(), "/in/b.png");
    EXPECT_EQ(page->category(), Category::assets);
    page->skip();
    EXPECT_FALSE(page->hasCard());
    // Both cards count although their states differ, as no filter has been chosen.
    EXPECT_EQ(page->skippedInGroup(), 2);
}

TEST_F(SortingStateTest, SkipOnAnEmptyDeckStartsNoSession) {
    // A run without files empties the deck, so the skip below has no card to postpone and must
    // leave the session unstarted.
    viewModel->apply(liveRun());
    ASSERT_FALSE(page->hasCard());
    page->skip();
    EXPECT_FALSE(viewModel->sorting()->started());
    EXPECT_TRUE(viewModel->sorting()->skipped().empty());
}

TEST_F(SortingStateTest, ChoosePassesThePageValues) {
    // The category and the name switch are set to differ from what the page would send by itself:
    // a's own category is working. The grouping switch is left at its initial true.
    page->setCategory(Category::exportFolder);
    page->setSuggestSortName(false);
    page->setCustomSubfolder("Menu");
    page->choose(uuidText(lumen.id));
    ASSERT_EQ(script->methods().last(), "quickMovePlan");
    const QuickMoveArguments& asked = script->arguments<QuickMoveArguments>(script->calls.size() - 1);
    // choose was given no fingerprint, so it has to take the top card's.
    EXPECT_EQ(asked.fingerprint, snapshot.files[0].file.fingerprint());
    EXPECT_EQ(asked.projectID, lumen.id);
    EXPECT_EQ(asked.category, Category::exportFolder);
    EXPECT_FALSE(asked.suggestName);
    EXPECT_EQ(asked.subfolder, QStringLiteral("Menu"));
    EXPECT_TRUE(asked.groupBySubjob);
    EXPECT_EQ(viewModel->sorting()->started(), now);
}

TEST_F(SortingStateTest, AGivenFingerprintNotOnTopStagesNothing) {
    const size_t calls = script->calls.size();
    // b's fingerprint while a is on top: the request is refused before a call or a session start.
    // The same call with a's fingerprint then adds exactly one call.
    page->choose(uuidText(lumen.id), snapshot.files[1].file.fingerprint());
    EXPECT_EQ(script->calls.size(), calls);
    EXPECT_FALSE(viewModel->sorting()->started());
    page->choose(uuidText(lumen.id), snapshot.files[0].file.fingerprint());
    EXPECT_EQ(script->calls.size(), calls + 1);
}

TEST_F(SortingStateTest, FliesOnlyWithATileFrameDeckBoundsAndMotion) {
    struct Case {
        const char* name;
        bool tile;
        bool deck;
        bool reduceMotion;
        bool flies;
    };
    const Case cases[] = {
        {"all there", true, true, false, true},
        {"tile hidden by the search", false, true, false, false},
        {"no deck bounds", true, false, false, false},
        {"reduced motion", true, true, true, false},
    };
    for (const Case& test : cases) {
        // Each case needs a deck with a on top again, because the case before it staged a. The new
        // page also has no measure connection left over.
        SetUp();
        measureWith(test.tile, test.deck);
        page->setReduceMotion(test.reduceMotion);
        page->choose(uuidText(lumen.id));
        EXPECT_EQ(page->hasPendingFlight(), test.flies) << test.name;
        answerMove("/in/a.png", true);
        EXPECT_EQ(page->flight().has_value(), test.flies) << test.name;
        if (test.flies) {
            // The flight runs from centre to centre: the deck (0, 0, 200, 300) gives (100, 150),
            // and the tile (400, 100, 80, 60) gives (440, 130).
            EXPECT_EQ(page->flight()->start, QPointF(100, 150));
            EXPECT_EQ(page->flight()->end, QPointF(440, 130));
            EXPECT_EQ(page->landedProject(), lumen.id);
        }
        // Staged either way: the card left the deck.
        EXPECT_EQ(page->topPath(), "/in/b.png") << test.name;
    }
}

TEST_F(SortingStateTest, AWaitingFlightWaitsWhileBusyAndIsDroppedWhenIdle) {
    measureWith(true, true);
    page->choose(uuidText(lumen.id));
    page->selectionFlightIfReady(); // nothing planned yet, the view model still works
    EXPECT_TRUE(page->hasPendingFlight());
    // The blocked check stages nothing and leaves the view model idle, so the flight has nothing
    // left to wait for.
    answerMove("/in/a.png", false);
    EXPECT_FALSE(page->hasPendingFlight());
    EXPECT_FALSE(page->flight());
}

TEST_F(SortingStateTest, OnlyTheCurrentFlightLands) {
    measureWith(true, true);
    page->choose(uuidText(lumen.id));
    answerMove("/in/a.png", true);
    const QString first = uuidText(page->flight()->id);
    // a has left the deck, so this stages b while the first flight is still on its way; the new
    // flight takes the first one's place.
    page->choose(uuidText(lumen.id));
    answerMove("/in/b.png", true);
    ASSERT_TRUE(page->flight());
    const QString second = uuidText(page->flight()->id);
    ASSERT_NE(first, second);

    // A late end of the replaced flight must not clear the one now shown, nor the project mark
    // that goes with it.
    page->landing(first);
    EXPECT_EQ(uuidText(page->flight()->id), second);
    EXPECT_TRUE(page->landedProject());
    page->landing(second);
    EXPECT_FALSE(page->flight());
    EXPECT_FALSE(page->landedProject());
}

TEST_F(SortingStateTest, ANewTopCardResetsCategoryDetailsAndRename) {
    // Neither a's own category (working) nor b's (assets), so the check below shows that the value
    // is taken from the new card.
    page->setCategory(Category::reference);
    page->setShowDetails(true);
    page->setShowRename(true);
    page->choose(uuidText(lumen.id));
    answerMove("/in/a.png", true);
    EXPECT_EQ(page->topPath(), "/in/b.png");
    EXPECT_EQ(page->category(), Category::assets);
    EXPECT_FALSE(page->showDetails());
    EXPECT_FALSE(page->showRename());
}

TEST_F(SortingStateTest, AnEqualSnapshotAnnouncesNoTopCardChange) {
    QSignalSpy top(page.get(), &SortingPlaygroundState::topCardChanged);
    QSignalSpy derived(page.get(), &SortingPlaygroundState::derivedChanged);
    // Set as a marker: a reset for a new top card would close the details again, and the last
    // check would fail.
    page->setShowDetails(true);
    viewModel->apply(snapshot);
    EXPECT_EQ(top.count(), 0);
    EXPECT_EQ(derived.count(), 0);
    EXPECT_TRUE(page->showDetails());
}

TEST_F(SortingStateTest, APillReopensItsGroupAndRestartsTheLine) {
    // Both cards are skipped first, so the pill has a postponed card to bring back.
    page->skip();
    page->skip();
    page->nextLine();
    EXPECT_EQ(page->dialogue(), QString::fromUtf8("Không cần làm hết một lần đâu. Khi sẵn sàng, mình cùng xem tiếp!"));
    page->choosePill("Ready");
    EXPECT_EQ(viewModel->sorting()->filter(), "Ready");
    // Only b, which is in the ready state, is released; a belongs to another group and stays
    // skipped.
    EXPECT_EQ(viewModel->sorting()->skipped(), std::set<QString>{snapshot.files[0].file.fingerprint()});
    EXPECT_EQ(page->topPath(), "/in/b.png");
    EXPECT_EQ(page->dialogueIndex(), 0);
    EXPECT_EQ(page->dialogue(), QString::fromUtf8("Bạn ơi, mình đưa tệp về nhà nhé?"));
}

// The deck card's sub-folder line over a top card whose name holds the label "Post15" or none.
class SortingSubfolderTest : public SortingStateTest {
protected:
    // Puts a single file on the deck so that it is sure to be the top card. A failed ASSERT
    // returns from this helper, not from the test.
    void show(const QString& path) {
        Classification file = waiting(path, ConfidenceState::noIdea);
        file.candidates.push_back(Candidate{lumen.id, 3, {}});
        snapshot.files = {file};
        viewModel->apply(snapshot);
        ASSERT_EQ(page->topPath(), path);
    }
    // nullopt means that no sub-folder applies, which a plain string couldn't tell from an empty
    // name.
    std::optional<QString> active() const {
        return page->hasActiveSubfolder() ? std::optional<QString>(page->activeSubfolderText()) : std::nullopt;
    }
    // Read by property name, so the text must match the declared property: Qt gives an invalid
    // variant for an unknown name, and that reads as false.
    bool editing() const { return page->property("isEditingSubfolder").toBool(); }
};

TEST_F(SortingSubfolderTest, TheButtonOpensTheEditorOnTheDetectedLabelOrTheExample) {
    struct Case {
        const char* path;
        const char* typed;
    };
    for (const Case& c : {Case{"/in/a.png", "post-15"}, Case{"/in/Lumen post 15.png", "Post15"}}) {
        show(QString::fromUtf8(c.path));
        // The cross first, so that the button shows for either file.
        page->dropSubfolder();
        ASSERT_EQ(active(), std::nullopt) << c.path;
        ASSERT_EQ(page->clearedFingerprint(), page->topFingerprint());
        page->startSubfolder();
        EXPECT_TRUE(editing()) << c.path;
        EXPECT_EQ(page->customSubfolder(), QString::fromUtf8(c.typed)) << c.path;
        EXPECT_EQ(page->clearedFingerprint(), QString()) << c.path;
        EXPECT_EQ(active(), QString::fromUtf8(c.typed)) << c.path;
        page->closeSubfolderEditor();
        EXPECT_FALSE(editing());
        // Leaves nothing typed for the second pass, where the name must come from the file itself.
        page->setCustomSubfolder(QString());
    }
}

TEST_F(SortingSubfolderTest, PencilEditsTheShownNameAndTheCrossGroupsNothing) {
    show("/in/Lumen post 15.png");
    EXPECT_EQ(active(), "Post15");
    // Copies the name shown, here the detected "Post15", into the field, so editing starts from it
    // and not from an empty text.
    page->renameSubfolder();
    EXPECT_TRUE(editing());
    EXPECT_EQ(page->customSubfolder(), "Post15");
    page->setCustomSubfolder(" Post 16 ");
    page->closeSubfolderEditor();
    // Stored as typed: the engine formats the folder name when it plans the move.
    EXPECT_EQ(active(), " Post 16 ");
    // Clears the typed name and suppresses the label too; otherwise "Post15" would come back here.
    page->dropSubfolder();
    EXPECT_EQ(page->customSubfolder(), QString());
    EXPECT_EQ(active(), std::nullopt);
    EXPECT_FALSE(editing());
}

TEST_F(SortingSubfolderTest, EmptyingTheFieldFallsBackToTheDetectedLabelOrNone) {
    struct Case {
        const char* path;
        std::optional<QString> fallback;
    };
    for (const Case& c : {Case{"/in/Lumen post 15.png", QString("Post15")}, Case{"/in/a.png", std::nullopt}}) {
        show(QString::fromUtf8(c.path));
        // Opening fills the field by itself, so "x" replaces that text before the field is
        // emptied.
        page->startSubfolder();
        page->setCustomSubfolder("x");
        EXPECT_EQ(active(), "x");
        page->setCustomSubfolder(QString());
        EXPECT_EQ(active(), c.fallback) << c.path;
        EXPECT_TRUE(editing()) << c.path;
        page->closeSubfolderEditor();
    }
}

TEST_F(SortingStateTest, PublishesTheTopCardsSizeAsText) {
    // The 10 is the size that waiting() puts into each file's identity.
    EXPECT_EQ(page->topSizeText(), QString::fromUtf8("10 byte"));
}

// A drag over the page: the shelf on the right with Lumen's tile and the trash target on top.
class SortingDragTest : public SortingStateTest {
protected:
    void SetUp() override {
        SortingStateTest::SetUp();
        page->setViewportSize(QSizeF(1000, 600));
        // Connected after the base SetUp because that creates the page. tile is read at each
        // signal, so a test can shift it before the first hover.
        QObject::connect(page.get(), &SortingPlaygroundState::measure, page.get(), [this] {
            page->setShelfBounds(QRectF(500, 100, 400, 400));
            page->setTrashBounds(QRectF(503, 100, 394, 44));
            page->setFolderFrame(uuidText(lumen.id), tile);
        });
    }
    // Wraps the record as handleDragEnded expects it. The index is unchecked: 0 is a, on top, and
    // 1 is b.
    QVariant card(int index) const { return QVariant::fromValue(snapshot.files[std::size_t(index)].file); }

    QRectF tile{503, 160, 125, 85};
    const QPointF middle{700, 300}; // on the shelf, clear of the tile and the bands
};

TEST_F(SortingDragTest, HoverIsAnnouncedOnlyWhenItChanges) {
    QSignalSpy hovered(page.get(), &SortingPlaygroundState::hoveredProjectChanged);
    QSignalSpy trash(page.get(), &SortingPlaygroundState::isTrashHoveredChanged);
    QSignalSpy direction(page.get(), &SortingPlaygroundState::autoScrollDirectionChanged);
    page->updateHover(tile.center());
    page->updateHover(tile.center() + QPointF(10, 5));
    // On the tile's edge, which still counts as inside, and 60 below the shelf's top at y 100,
    // outside the upper scroll band.
    page->updateHover(tile.topLeft());
    EXPECT_EQ(page->hoveredProject(), uuidText(lumen.id));
    EXPECT_EQ(hovered.count(), 1);
    EXPECT_EQ(page->projects()->get(0).value("targeted"), true);
    EXPECT_EQ(trash.count(), 0);
    EXPECT_EQ(direction.count(), 0);
    page->updateHover(middle);
    EXPECT_EQ(page->hoveredProject(), QString());
    EXPECT_EQ(page->projects()->get(0).value("targeted"), false);
    EXPECT_EQ(hovered.count(), 2);
}

TEST_F(SortingDragTest, AutoScrollTicksAtOnceWhileInABandAndStopsWithTheDrag) {
    QSignalSpy targets(page.get(), &SortingPlaygroundState::scrollTargetChanged);
    // 20 above the shelf's lower edge at y 500, which is within the lower band.
    page->updateHover(QPointF(700, 480));
    EXPECT_EQ(page->autoScrollDirection(), 1);
    EXPECT_TRUE(page->autoScrolling());
    EXPECT_EQ(page->scrollTarget(), uuidText(lumen.id)) << "the first tick runs at once";
    page->updateHover(QPointF(700, 120)); // the top band, over the trash
    EXPECT_EQ(page->autoScrollDirection(), -1);
    EXPECT_TRUE(page->isTrashHovered());
    EXPECT_TRUE(page->autoScrolling());
    EXPECT_EQ(targets.count(), 1) << "the same tile asked for again";
    page->updateHover(middle);
    EXPECT_FALSE(page->autoScrolling());

    // Without projects nothing is asked for, and the ticks go on until the drag leaves the band.
    Snapshot bare = snapshot;
    bare.state.projects.clear();
    viewModel->apply(bare);
    // The earlier tick left Lumen as target; without this reset, an empty target below would prove
    // nothing about the new tick.
    page->setScrollTarget(QString());
    page->updateHover(QPointF(700, 480));
    EXPECT_TRUE(page->autoScrolling());
    EXPECT_EQ(page->scrollTarget(), QString());
    // Released inside the band on purpose: ending the drag has to stop the ticks even though the
    // position alone would keep them going.
    page->handleDragEnded(QPointF(700, 480), QSizeF(0, 300), card(0));
    EXPECT_FALSE(page->autoScrolling());
    EXPECT_EQ(page->autoScrollDirection(), 0);
}

TEST_F(SortingDragTest, ReleaseActsOnTheDraggedCardOnly) {
    const size_t calls = script->calls.size();
    // b is not the top card: neither a tile nor a swipe acts on a.
    page->updateHover(tile.center());
    // The hover before this lit the tile, so the checks below also cover that the highlight ends
    // when the release has no effect.
    page->handleDragEnded(tile.center(), QSizeF(-300, 100), card(1));
    page->handleDragEnded(middle, QSizeF(-150, 0), card(1));
    page->handleDragEnded(middle, QSizeF(150, 0), card(1));
    EXPECT_EQ(script->calls.size(), calls);
    EXPECT_TRUE(viewModel->sorting()->skipped().empty());
    EXPECT_EQ(page->hoveredProject(), QString());
    EXPECT_FALSE(page->projects()->get(0).value("targeted").toBool());

    // The trash takes the dragged card itself.
    page->handleDragEnded(QPointF(520, 120), QSizeF(0, -200), card(1));
    ASSERT_EQ(script->methods().last(), "trashFile");
    EXPECT_EQ(script->arguments<FileRecord>(script->calls.size() - 1), snapshot.files[1].file);
}

TEST_F(SortingDragTest, ReleaseOnATileStagesAndWhileBusyDoesNothing) {
    // Released without a hover before it, so the release itself must have the frames measured and
    // look up the tile.
    page->handleDragEnded(tile.center(), QSizeF(-300, 100), card(0));
    ASSERT_EQ(script->methods().last(), "quickMovePlan");
    EXPECT_EQ(script->arguments<QuickMoveArguments>(script->calls.size() - 1).projectID, lumen.id);
    ASSERT_TRUE(viewModel->busy());
    EXPECT_FALSE(page->projects()->get(0).value("tileEnabled").toBool());
    // Taken after the plan request. That request stays unanswered, which keeps the view model busy
    // for the trash release and the swipe below.
    const size_t calls = script->calls.size();
    page->updateHover(QPointF(520, 120));
    page->handleDragEnded(QPointF(520, 120), QSizeF(0, -200), card(0));
    page->handleDragEnded(middle, QSizeF(-150, 0), card(0));
    EXPECT_EQ(script->calls.size(), calls);
    EXPECT_FALSE(page->isTrashHovered());
    EXPECT_TRUE(viewModel->sorting()->skipped().empty());
}

TEST_F(SortingDragTest, ANewTopCardEndsTheHighlight) {
    // At y 130 to 215 the tile overlaps the trash, which ends at 144. The point (520, 140) is
    // therefore on both and 40 below the shelf's top, so three states are active at once and skip
    // must end them all.
    tile.moveTop(130); // partly scrolled under the trash target
    page->updateHover(QPointF(520, 140));
    ASSERT_EQ(page->hoveredProject(), uuidText(lumen.id));
    ASSERT_TRUE(page->isTrashHovered());
    ASSERT_EQ(page->autoScrollDirection(), -1);
    page->skip();
    EXPECT_EQ(page->hoveredProject(), QString());
    EXPECT_FALSE(page->isTrashHovered());
    EXPECT_FALSE(page->autoScrolling());
}

TEST_F(SortingStateTest, TheSearchAppliesOnlyWhileItsFieldIsShown) {
    // Seven projects, one of them archived: the field is offered.
    Snapshot many = snapshot;
    for (int i = 1; i <= 6; ++i) {
        Project project =
            Project::make(QStringLiteral("P%1").arg(i), FilePath::absolute(QStringLiteral("/p/%1").arg(i)));
        // P6 is archived, so it counts towards the seven that offer the field but isn't listed:
        // Lumen and P1 to P5 make the 6 rows.
        if (i == 6) {
            project.status = ProjectStatus::archived;
        }
        many.state.projects.push_back(project);
    }
    viewModel->apply(many);
    EXPECT_TRUE(page->showsProjectSearch());
    EXPECT_EQ(page->projects()->count(), 6);
    page->setProjectSearch("zz");
    EXPECT_EQ(page->projects()->count(), 0);
    EXPECT_EQ(page->shelfEmptyText(), QString::fromUtf8("Không tìm thấy dự án."));

    // Down to six: the field goes, and its text with it.
    QSignalSpy search(page.get(), &SortingPlaygroundState::projectSearchChanged);
    // Takes away the archived P6, so the list keeps its 6 projects; had "zz" stayed in force, the
    // list would still be empty.
    many.state.projects.pop_back();
    viewModel->apply(many);
    EXPECT_FALSE(page->showsProjectSearch());
    EXPECT_EQ(page->projectSearch(), QString());
    EXPECT_EQ(search.count(), 1);
    EXPECT_EQ(page->projects()->count(), 6);
}

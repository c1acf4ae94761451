#include "app/pages/sorting_playground_state.h"

#include "../view_model/view_model_harness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

Classification waiting(const QString& path, ConfidenceState state, Category category = Category::reference) {
    const FilePath url = FilePath::absolute(path);
    Classification file;
    file.file = FileRecord{url, url.parent(), FileIdentity{1, 7, 10, Instant{0}}, std::nullopt, std::nullopt};
    file.state = state;
    file.category = category;
    return file;
}

} // namespace

class SortingStateTest : public ViewModelTest {
protected:
    void SetUp() override {
        page = std::make_unique<SortingPlaygroundState>();
        viewModel = started();
        lumen.aliases = QStringList{"LM"};
        Classification a = waiting("/in/a.png", ConfidenceState::noIdea, Category::working);
        a.candidates.push_back(Candidate{lumen.id, 3, {}});
        snapshot.state.projects = {lumen};
        snapshot.files = {a, waiting("/in/b.png", ConfidenceState::ready, Category::assets)};
        viewModel->apply(snapshot);
        page->setClock([this] { return now; });
        page->setViewModel(viewModel.get());
    }

    // The engine's answers to the move `choose` asked for: the plan, then its checks.
    void answerMove(const QString& source, bool passes) {
        const size_t call = script->calls.size() - 1;
        const OperationPlan plan = planOf({fileMove(source, QStringLiteral("/p/Lumen/x.png"))});
        script->answer(call, plan);
        const OperationPlan& asked = script->arguments<OperationPlan>(call + 1);
        script->answer(call + 1, passes ? passing(asked) : blocking(asked, 0, QStringLiteral("Destination exists.")));
    }

    // Frames as the page would measure them.
    void measureWith(bool tile, bool deck) {
        QObject::connect(page.get(), &SortingPlaygroundState::measure, page.get(), [this, tile, deck] {
            if (tile) page->setFolderFrame(uuidText(lumen.id), QRectF(400, 100, 80, 60));
            page->setDeckBounds(deck ? QRectF(0, 0, 200, 300) : QRectF());
        });
    }

    std::unique_ptr<KivoViewModel> viewModel;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Snapshot snapshot = liveRun();
    std::unique_ptr<SortingPlaygroundState> page;
};

TEST_F(SortingStateTest, StartsFromTheTopCard) {
    EXPECT_EQ(page->topPath(), "/in/a.png");
    EXPECT_EQ(page->category(), Category::working);
    EXPECT_EQ(page->suggestedId(), uuidText(lumen.id));
    EXPECT_TRUE(page->groupBySubjob());
    EXPECT_EQ(page->headerCount(), QString::fromUtf8("2 tệp"));
    EXPECT_EQ(page->projects()->count(), 1);
    EXPECT_EQ(page->projects()->get(0).value("aliases").toStringList(), QStringList{"LM"});
}

TEST_F(SortingStateTest, BeginSetsTheSessionStartOnce) {
    page->begin();
    EXPECT_EQ(viewModel->sortStarted(), now);
    const Instant first = now;
    now = now + 30;
    page->begin();
    EXPECT_EQ(viewModel->sortStarted(), first);
}

TEST_F(SortingStateTest, SkipPostponesTheTopCardAndOnAnEmptyDeckDoesNothing) {
    page->skip();
    EXPECT_EQ(viewModel->sortStarted(), now);
    EXPECT_EQ(page->topPath(), "/in/b.png");
    EXPECT_EQ(page->category(), Category::assets);
    page->skip();
    EXPECT_FALSE(page->hasCard());
    EXPECT_EQ(page->skippedInGroup(), 2);

}

TEST_F(SortingStateTest, SkipOnAnEmptyDeckStartsNoSession) {
    viewModel->apply(liveRun());
    ASSERT_FALSE(page->hasCard());
    page->skip();
    EXPECT_FALSE(viewModel->sortStarted());
    EXPECT_TRUE(viewModel->sortSkipped().empty());
}

TEST_F(SortingStateTest, ChoosePassesThePageValues) {
    page->setCategory(Category::exportFolder);
    page->setSuggestSortName(false);
    page->setCustomSubfolder("Menu");
    page->choose(uuidText(lumen.id));
    ASSERT_EQ(script->methods().last(), "quickMovePlan");
    const QuickMoveArguments& asked = script->arguments<QuickMoveArguments>(script->calls.size() - 1);
    EXPECT_EQ(asked.fingerprint, snapshot.files[0].file.fingerprint());
    EXPECT_EQ(asked.projectID, lumen.id);
    EXPECT_EQ(asked.category, Category::exportFolder);
    EXPECT_FALSE(asked.suggestName);
    EXPECT_EQ(asked.subfolder, QStringLiteral("Menu"));
    EXPECT_TRUE(asked.groupBySubjob);
    EXPECT_EQ(viewModel->sortStarted(), now);
}

TEST_F(SortingStateTest, AGivenFingerprintNotOnTopStagesNothing) {
    const size_t calls = script->calls.size();
    page->choose(uuidText(lumen.id), snapshot.files[1].file.fingerprint());
    EXPECT_EQ(script->calls.size(), calls);
    EXPECT_FALSE(viewModel->sortStarted());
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
        SetUp();
        measureWith(test.tile, test.deck);
        page->setReduceMotion(test.reduceMotion);
        page->choose(uuidText(lumen.id));
        EXPECT_EQ(page->hasPendingFlight(), test.flies) << test.name;
        answerMove("/in/a.png", true);
        EXPECT_EQ(page->flight().has_value(), test.flies) << test.name;
        if (test.flies) {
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
    answerMove("/in/a.png", false);
    EXPECT_FALSE(page->hasPendingFlight());
    EXPECT_FALSE(page->flight());
}

TEST_F(SortingStateTest, OnlyTheCurrentFlightLands) {
    measureWith(true, true);
    page->choose(uuidText(lumen.id));
    answerMove("/in/a.png", true);
    const QString first = uuidText(page->flight()->id);
    page->choose(uuidText(lumen.id));
    answerMove("/in/b.png", true);
    ASSERT_TRUE(page->flight());
    const QString second = uuidText(page->flight()->id);
    ASSERT_NE(first, second);

    page->landing(first);
    EXPECT_EQ(uuidText(page->flight()->id), second);
    EXPECT_TRUE(page->landedProject());
    page->landing(second);
    EXPECT_FALSE(page->flight());
    EXPECT_FALSE(page->landedProject());
}

TEST_F(SortingStateTest, ANewTopCardResetsCategoryDetailsAndRename) {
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
    page->setShowDetails(true);
    viewModel->apply(snapshot);
    EXPECT_EQ(top.count(), 0);
    EXPECT_EQ(derived.count(), 0);
    EXPECT_TRUE(page->showDetails());
}

TEST_F(SortingStateTest, APillReopensItsGroupAndRestartsTheLine) {
    page->skip();
    page->skip();
    page->nextLine();
    EXPECT_EQ(page->dialogue(), QString::fromUtf8("Không cần làm hết một lần đâu. Khi sẵn sàng, mình cùng xem tiếp!"));
    page->choosePill("Ready");
    EXPECT_EQ(viewModel->sortFilter(), "Ready");
    EXPECT_EQ(viewModel->sortSkipped(), std::set<QString>{snapshot.files[0].file.fingerprint()});
    EXPECT_EQ(page->topPath(), "/in/b.png");
    EXPECT_EQ(page->dialogueIndex(), 0);
    EXPECT_EQ(page->dialogue(), QString::fromUtf8("Bạn ơi, mình đưa tệp về nhà nhé?"));
}

// The deck card's sub-folder line over a top card whose name holds the label "Post15" or none.
class SortingSubfolderTest : public SortingStateTest {
protected:
    void show(const QString& path) {
        Classification file = waiting(path, ConfidenceState::noIdea);
        file.candidates.push_back(Candidate{lumen.id, 3, {}});
        snapshot.files = {file};
        viewModel->apply(snapshot);
        ASSERT_EQ(page->topPath(), path);
    }
    std::optional<QString> active() const {
        return page->hasActiveSubfolder() ? std::optional<QString>(page->activeSubfolderText()) : std::nullopt;
    }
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
        page->setCustomSubfolder(QString());
    }
}

TEST_F(SortingSubfolderTest, PencilEditsTheShownNameAndTheCrossGroupsNothing) {
    show("/in/Lumen post 15.png");
    EXPECT_EQ(active(), "Post15");
    page->renameSubfolder();
    EXPECT_TRUE(editing());
    EXPECT_EQ(page->customSubfolder(), "Post15");
    page->setCustomSubfolder(" Post 16 ");
    page->closeSubfolderEditor();
    // Stored as typed: the engine formats the folder name when it plans the move.
    EXPECT_EQ(active(), " Post 16 ");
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
    EXPECT_EQ(page->topSizeText(), QString::fromUtf8("10 byte"));
}

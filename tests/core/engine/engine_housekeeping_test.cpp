/*
 * Checks the engine's upkeep between user actions: which files are offered for automatic advice,
 * when classifications are reused, when old handoff stages are swept, and how a reviewed clean-up
 * and the file manager call behave. Time is moved by assigning the fixture's now, and start()
 * begins a new run in which nothing has been swept yet. stage() writes a stage with its marker
 * straight to disk, so its age can be chosen freely. Automatic sweeps follow the clock, while the
 * reviewed clean-up works from a plan that was inspected earlier and expires.
 */
#include "core/engine/engine_worker.h"

#include "core/operations/recovery_texts.h"
#include "core/persistence/local_store.h"
#include "support/engine_fixture.h"
#include "support/recording_file_viewer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::EngineFixture;
using kivo::testing::exists;
using kivo::testing::failure;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::RecordingFileViewer;

namespace {

class EngineHousekeepingTest : public EngineFixture {
protected:
    std::shared_ptr<RecordingFileViewer> viewer = std::make_shared<RecordingFileViewer>();

    // The project folder and the viewer are in place before the engine starts, so the engine finds
    // the one and is given the other.
    void SetUp() override {
        makeFolder(home / "Poster");
        services.fileViewer = viewer;
        startWithFolders();
    }

    // A private stage with only its marker, made `age` seconds ago.
    FilePath stage(double age, bool publicationStarted = false) {
        // The same id names the folder and stands in its marker, so the two agree as they would
        // for a real stage.
        const Uuid id = newUuid();
        const FilePath folder = data / ("Handoffs/" + uuidText(id));
        makeFolder(folder);
        LocalStore<PrivateHandoffMarker>(folder / ".kivo-handoff.json", AppTemporaryStorage::maximumMarkerBytes)
            .save(PrivateHandoffMarker{1, "KivoPrivateHandoff", id, "Poster-handoff.zip", now - age, publicationStarted,
                                       std::nullopt});
        return folder;
    }

    std::vector<QString> candidates() {
        std::vector<QString> names;
        for (const FileRecord& file : engine->automaticAICandidates()) names.push_back(file.filename());
        return names;
    }
};

} // namespace

TEST_F(EngineHousekeepingTest, AdviceIsOfferedForUnclearPlacementsAndNamesNewestFirst) {
    // The ages in seconds give the order expected below: untitled.png at 5, final.psd at 20 and
    // holiday.jpg at 30. The brief, at 10, would come second if it were offered.
    fileAt(inbox / "Poster brief.pdf", 10);
    fileAt(inbox / "final.psd", 20);
    fileAt(inbox / "holiday.jpg", 30);
    fileAt(home / "Poster/untitled.png", 5);
    engine->service<Folders>().scan();
    const Uuid poster = engine->state().projects.front().id;
    // Each file in the list except holiday.jpg is assigned to the project, so holiday.jpg is
    // offered for its unclear placement and final.psd for its name alone.
    for (const Classification& c : engine->snapshot().files) {
        if (c.file.filename() != "holiday.jpg")
            engine->service<Projects>().feedback(c.file, poster, Category::working, std::nullopt);
    }
    EXPECT_EQ(candidates(), std::vector<QString>({"untitled.png", "final.psd", "holiday.jpg"}))
        << "a ready placement under a clear name needs no advice";

    const std::vector<ProjectNameSuggestion> suggestions = engine->snapshot().nameSuggestions;
    ASSERT_EQ(suggestions.size(), 1u);
    engine->service<NameSuggestions>().deferName(suggestions.front());
    EXPECT_EQ(candidates(), std::vector<QString>({"final.psd", "holiday.jpg"}));
    // A deferred name comes back after one day, 86,400 seconds.
    now = now + 86'400;
    EXPECT_EQ(candidates(), std::vector<QString>({"untitled.png", "final.psd", "holiday.jpg"}));

    const Snapshot released = engine->releasePreviewMetadata();
    EXPECT_EQ(released.messages,
              QStringList{"Loaded project inventory and preview metadata released. Reload a project when needed."});
    EXPECT_TRUE(released.inventory.empty());
    EXPECT_EQ(candidates(), std::vector<QString>({"final.psd", "holiday.jpg"})) << "project files are released too";
}

TEST_F(EngineHousekeepingTest, ARefreshKeepsTheClassificationsOfAnUnchangedFolder) {
    fileAt(inbox / "final.psd", 20);
    engine->service<Folders>().scan();
    const Snapshot before = engine->snapshot();
    const Snapshot unchanged = engine->service<Folders>().refreshForAI();
    // Compares the addresses of the two lists' data, not their contents: Qt lists share their
    // storage when copied, so equal addresses mean that no new list was built.
    EXPECT_EQ(unchanged.files.constData(), before.files.constData()) << "the cached pass is reused";
    fileAt(inbox / "holiday.jpg", 10);
    const Snapshot changed = engine->service<Folders>().refreshForAI();
    EXPECT_EQ(changed.files.size(), 2);
}

TEST_F(EngineHousekeepingTest, TheFirstSweepOfARunTakesWhatAnEarlierRunLeftThenAWeekOldStageADay) {
    // One day old, far from the week that a later sweep asks for, so its removal shows that the
    // first sweep of a run ignores age.
    const FilePath leftBehind = stage(86'400);
    start();                                                       // nothing swept yet in this run
    Snapshot snapshot = engine->service<Folders>().refreshForAI(); // the first refresh after start-up sweeps
    EXPECT_TRUE(snapshot.messages.isEmpty()) << "what an earlier run left is told as its handoff";
    EXPECT_FALSE(exists(leftBehind)) << "whatever its age";
    EXPECT_EQ(engine->service<Folders>().scan().recovery,
              (std::vector<RecoveryNote>{{std::nullopt, RecoveryTexts::unpublishedHandoff({"Poster-handoff.zip"})}}));

    const FilePath expired = stage(9 * 86'400);
    const FilePath recent = stage(86'400);
    // One second short of a day after the last sweep, so neither a refresh nor a scan may sweep,
    // although one stage is already more than nine days old.
    now = now + 86'399;
    EXPECT_TRUE(engine->service<Folders>().refreshForAI().messages.isEmpty());
    EXPECT_TRUE(engine->service<Folders>().scan().messages.isEmpty());
    EXPECT_TRUE(exists(expired));

    // Completes the 86,400 seconds, so the next refresh sweeps. The older stage is now ten days
    // old and goes, which gives the count of 1, and the other is two days old and stays.
    now = now + 1;
    snapshot = engine->service<Folders>().refreshForAI();
    EXPECT_EQ(snapshot.messages, QStringList{"Private temporary storage: 1 expired staging folders checked."});
    EXPECT_FALSE(exists(expired));
    EXPECT_TRUE(exists(recent)) << "two days old, not a week";
}

TEST_F(EngineHousekeepingTest, AFailingSweepIsOneLineAndWaitsADayToo) {
    makeFolder(dir / "Elsewhere");
    // The staging area is itself a link, which the sweep refuses to follow. The second call
    // returns nothing because a failed attempt also uses up the day's sweep.
    makeSymlink((dir / "Elsewhere").path(), data / "Handoffs");
    start(); // nothing swept yet in this run
    const QStringList lines = engine->maintainTemporaryStorage();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("Private temporary cleanup deferred: Symbolic links")) << lines[0].toStdString();
    EXPECT_TRUE(engine->maintainTemporaryStorage().isEmpty());
}

TEST_F(EngineHousekeepingTest, TheReviewedCleanUpReadsTheHandoffJournalWhenThereIsOne) {
    // The marker says that publication had started, yet without a journal the stage is still
    // offered for removal; the journal entries written below are what change that.
    const FilePath published = stage(10, true);
    EXPECT_EQ(engine->cleanupJournal(), std::nullopt);
    EXPECT_EQ(engine->inspectAppStorage().candidates.size(), 1u) << "no journal: nothing was published from it";

    const PlannedOperation publication{newUuid(),
                                       newUuid(),
                                       published / "Poster-handoff.zip",
                                       dir / "Out/Poster-handoff.zip",
                                       std::nullopt,
                                       OperationType::move,
                                       std::nullopt};
    // Replaces the whole journal with a single entry for this stage, so the same publication can
    // be shown first as unsettled and then as completed.
    const auto journal = [&](OperationStatus status) {
        LocalStore<JournalDocument>(data / "handoff-journal.json", DocumentBounds::journal)
            .save(JournalDocument{1, {JournalEntry{publication, now, status, std::nullopt, std::nullopt}}});
    };
    journal(OperationStatus::started);
    ASSERT_TRUE(engine->cleanupJournal());
    const AppTempCleanupPlan waiting = engine->inspectAppStorage();
    EXPECT_TRUE(waiting.candidates.empty()) << "an unsettled publication still needs its stage";
    ASSERT_EQ(waiting.retained.size(), 1u);
    EXPECT_EQ(waiting.retained[0].reason, AppTempRetained::Reason::awaitingReconciliation);

    journal(OperationStatus::completed);
    const AppTempCleanupPlan plan = engine->inspectAppStorage();
    ASSERT_EQ(plan.candidates.size(), 1u);
    EXPECT_EQ(plan.created, now);

    // A plan is good for less than 900 seconds: at exactly 900 it is refused and removes nothing,
    // and one second earlier, at 899, the same plan is accepted.
    now = now + 900;
    EXPECT_EQ(failure([&] { engine->cleanupAppStorage(plan); }), "Cleanup review expired. Refresh storage first.");
    now = now - 1;
    // Returns a newly inspected plan along with the report lines, so the caller need not inspect
    // again to see that no candidates are left.
    const auto [fresh, lines] = engine->cleanupAppStorage(plan);
    EXPECT_EQ(lines, QStringList{"Removed private temporary handoff: " + published.name()});
    EXPECT_TRUE(fresh.candidates.empty());
    EXPECT_FALSE(exists(published));
}

TEST_F(EngineHousekeepingTest, TheDataFolderIsShownInTheFileManager) {
    engine->revealAppStorage();
    EXPECT_EQ(viewer->shown, std::vector<FilePath>{data});
    // A desktop where nothing can show it: the caller hears of it, with the folder's path.
    viewer->shows = false;
    EXPECT_EQ(failure([&] { engine->revealAppStorage(); }), folderNotShownText() + data.path());
}

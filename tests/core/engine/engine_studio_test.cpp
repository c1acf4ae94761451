/*
 * Drives the engine's Studio service through a running engine: saving studio settings, loading and
 * peeking at projects, storing folder naming rules, planning and editing renames, and opening
 * references. The tests lay out files under the fixture's folders, call the service, then compare
 * the refusal text, the returned snapshot or plan, the engine's memory and studio.json. Naming
 * rules sit in the studio state under a key made from project and folder, and both the rule calls
 * and the rename plans depend on them. Plans are only compared here, not carried out. Many cases
 * take a file record first and change the disk afterwards, because the service must notice a
 * record that has gone stale.
 */
#include "core/base/path_safety.h"
#include "core/metadata/metadata.h"
#include "core/metadata/project_peek.h"
#include "core/persistence/local_store.h"
#include "plan_engine_fixture.h"
#include "support/recording_file_viewer.h"

#include <filesystem>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::failure;
using kivo::testing::grantFor;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::readFile;
using kivo::testing::RecordingFileViewer;

namespace {

using Rules = std::map<QString, FolderNamingRule>;

const QString outsideGrants = QStringLiteral("Chọn thư mục thuộc job đã được cấp quyền.");

// Adds a recording viewer and ways to read the naming rules from two sides, so that a test can
// tell a change in memory from one that reached the disk.
class EngineStudioTest : public kivo::testing::PlanEngineTest {
protected:
    // Shared with the engine's services, so a test can switch `opens` and read `opened` while the
    // engine runs.
    std::shared_ptr<RecordingFileViewer> viewer = std::make_shared<RecordingFileViewer>();
    // Only a path: a test that needs the folder creates it with put or makeFolder.
    FilePath exportFolder = projectFolder / "Export";

    void SetUp() override {
        // Has to come before the base SetUp, so that the viewer is already among the services when
        // the engine is built.
        services.fileViewer = viewer;
        PlanEngineTest::SetUp();
    }

    // Captures the file as it is at the moment of the call. Editing the file afterwards turns the
    // record into a stale one, which several tests rely on.
    FileRecord record(const FilePath& path) { return Metadata::record(path, path.parent()); }

    // Rules that were never set and an empty set of rules both come back as an empty map.
    Rules storedRules() const { return engine->studio().namingRules.value_or(Rules()); }

    // Reads studio.json through a store of its own instead of asking the engine, so it shows what
    // was really saved. The callback supplies a fresh StudioState for the load to fall back on.
    Rules rulesOnDisk() const {
        return LocalStore<StudioState>(data / "studio.json", DocumentBounds::settings)
            .load([] { return StudioState(); })
            .namingRules.value_or(Rules());
    }
};

// Leaving `numbered` unset counts as numbered: a start of 0 is then refused, while with false it
// is accepted.
FolderNamingRule bannerRule(std::int64_t next, std::optional<bool> numbered = std::nullopt) {
    return FolderNamingRule{"Job", "Post", "Banner", next, numbered};
}

} // namespace

TEST_F(EngineStudioTest, ARefusedOrFailedSaveChangesNeitherTheFileNorTheEngine) {
    StudioState studio = engine->studio();
    studio.forgottenDays = 20;
    engine->service<Studio>().saveStudio(studio);
    const QByteArray saved = readFile(data / "studio.json");

    // Only the local copy changes here. The refusal must leave the engine at 20 and the file's
    // bytes equal to those of the first save.
    studio.forgottenDays = 0;
    EXPECT_EQ(failure([&] { engine->service<Studio>().saveStudio(studio); }), "Invalid Studio limits or schema.");
    EXPECT_EQ(readFile(data / "studio.json"), saved);
    EXPECT_EQ(engine->studio().forgottenDays, 20);

    // A folder in the document's place: the write fails even for root.
    std::filesystem::remove((data / "studio.json").nativeBytes());
    // Makes studio.json a folder with another folder inside, so it is not an empty one that a
    // plain remove could clear out of the way.
    makeFolder(data / "studio.json/blocked");
    studio.forgottenDays = 30;
    // The text comes from the failed write and may differ between systems, so the test asks only
    // that there is one. The engine must then still hold 20, which means a new state is taken over
    // only once it has been written.
    EXPECT_FALSE(failure([&] { engine->service<Studio>().saveStudio(studio); }).isEmpty());
    EXPECT_EQ(engine->studio().forgottenDays, 20);
}

TEST_F(EngineStudioTest, ACategoryRuleRecolorsPredictedFilesAtOnceButNotConfirmedOnes) {
    put(inbox / "Summer Sale banner.psd", "banner");
    put(inbox / "Summer Sale cover.psd", "cover");
    engine->service<Folders>().scan();
    const auto classified = [&](const Snapshot& snapshot, const QString& name) {
        // Returns a copy, so the result outlives the snapshot it came from. The name must be
        // present, since the iterator is dereferenced without a check.
        return *std::ranges::find_if(snapshot.files,
                                     [&](const Classification& item) { return item.file.filename() == name; });
    };
    const Snapshot scanned = engine->snapshot();
    const std::optional<Candidate> predicted = classified(scanned, "Summer Sale banner.psd").prediction();
    // Preconditions for the rest: the banner must be predicted for this project and start as
    // working, or the later change of category would prove nothing.
    ASSERT_TRUE(predicted && predicted->projectID == project().id && predicted->score >= 1);
    ASSERT_EQ(classified(scanned, "Summer Sale banner.psd").category, Category::working);
    // Confirms the cover as assets. Both files end in psd and belong to the same project, so this
    // confirmation is what must shield the cover from the rule.
    engine->service<Projects>().feedback(classified(scanned, "Summer Sale cover.psd").file, project().id,
                                         Category::assets, std::nullopt);

    StudioState studio = engine->studio();
    // Rules are looked up by the project's id as text and then by the extension without its dot.
    studio.categoryRules[uuidText(project().id)]["psd"] = Category::exportFolder;
    // No scan follows; the snapshot returned by the save must already carry the new category.
    const Snapshot saved = engine->service<Studio>().saveStudio(studio);
    EXPECT_EQ(classified(saved, "Summer Sale banner.psd").category, Category::exportFolder);
    EXPECT_EQ(classified(saved, "Summer Sale cover.psd").category, Category::assets) << "the user's choice stands";
}

TEST_F(EngineStudioTest, AnEmptyProjectLoadsWithACountOfNothing) {
    const Snapshot loaded = engine->service<Studio>().loadInventory(project().id);
    EXPECT_EQ(loaded.messages, QStringList{"Loaded 0 project files. Sources unchanged."});
    EXPECT_TRUE(loaded.inventory.empty());
    // The project is set even though the listing is empty, which tells a loaded empty project from
    // no loaded project.
    EXPECT_EQ(loaded.inventoryProject, project().id);
}

// The project home changes to another folder: "Summer Sale" stays a project but is no longer reachable,
// while "Winter" in the new home is.
TEST_F(EngineStudioTest, AProjectOutsideTheGrantedHomeIsRefusedEverywhereAndDropsTheLoadedListing) {
    put(exportFolder / "draft.png", "png");
    const FileRecord draft = record(exportFolder / "draft.png");
    const FilePath otherHome = dir / "Other Projects";
    put(otherHome / "Winter/poster.png", "png");
    engine->service<Folders>().addGrant(grantFor(otherHome, FolderGrant::Role::projectHome));
    const Project winter = stored("Winter");
    const Uuid summer = project().id;

    // Winter is loaded first so that there is a listing to lose. The refused load of Summer must
    // clear it, not leave Winter's files showing after the error.
    ASSERT_EQ(engine->service<Studio>().loadInventory(winter.id).inventory.size(), 1u);
    EXPECT_EQ(failure([&] { engine->service<Studio>().loadInventory(summer); }), "Reconnect the project home first.");
    const Snapshot after = engine->snapshot();
    EXPECT_TRUE(after.inventory.empty());
    EXPECT_FALSE(after.inventoryProject);

    // Out of reach, a peek answers with an empty list where the other calls throw.
    EXPECT_TRUE(engine->service<Studio>().folderPeek(summer).empty());
    EXPECT_EQ(engine->service<Studio>().folderPeek(winter.id).size(), 1u);
    EXPECT_EQ(failure([&] { engine->service<Studio>().storeFolderRule(summer, exportFolder, bannerRule(1)); }),
              outsideGrants);
    // The draft is a real, unchanged file in the right folder, so the missing grant is the only
    // ground for refusal.
    EXPECT_EQ(
        failure([&] { engine->service<Studio>().folderNamingPlan(summer, exportFolder, {draft}, bannerRule(1)); }),
        outsideGrants)
        << "the plan goes with the rule it could not store";
    EXPECT_EQ(failure([&] { engine->service<Studio>().smartRenamePlan(summer, {draft}); }),
              "Cấp quyền thư mục job trước khi đổi tên.");
    EXPECT_TRUE(storedRules().empty());
}

TEST_F(EngineStudioTest, FolderRulesAreCheckedThenStoredOnePerProjectAndFolder) {
    makeFolder(exportFolder);
    makeSymlink(exportFolder.path(), projectFolder / "Shortcut");
    const FilePath linked = projectFolder / "Shortcut";
    // The expected text is taken from PathSafety itself, so the table follows its wording. The
    // check after it matters because an empty refusal in the table means that the rule is stored.
    const QString linkRefusal = failure([&] { PathSafety::noSymbolicComponents(linked); });
    ASSERT_FALSE(linkRefusal.isEmpty());
    // The cases share one engine and run in order, so accepted rules stay for the later ones. A
    // numbered rule may not start at 0 or at 100,000, one past the limit, and both get the same
    // message; an unnumbered rule may hold 0. The project folder itself is allowed, but its
    // neighbours and the inbox are not.
    const struct {
        const char* name;
        FilePath folder;
        FolderNamingRule rule;
        QString refusal; // empty: stored
    } cases[] = {
        {"numbered from 0", exportFolder, bannerRule(0), "Số thứ tự đã vượt 99.999."},
        {"unnumbered from 0", exportFolder, bannerRule(0, false), ""},
        {"numbered past the limit", exportFolder, bannerRule(100'000), "Số thứ tự đã vượt 99.999."},
        {"no usable name", exportFolder, FolderNamingRule{"Job", "Post.final", "Banner", 1, std::nullopt},
         "Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn."},
        {"the project folder itself", projectFolder, bannerRule(4), ""},
        {"beside the project", home / "Elsewhere", bannerRule(1), outsideGrants},
        {"in the inbox", inbox, bannerRule(1), outsideGrants},
        {"through a link", linked, bannerRule(1), linkRefusal},
    };
    for (const auto& test : cases) {
        // Earlier cases may have stored rules, so a refusal is measured against this copy and not
        // against an empty map.
        const Rules before = storedRules();
        const QString refusal =
            failure([&] { engine->service<Studio>().storeFolderRule(project().id, test.folder, test.rule); });
        EXPECT_EQ(refusal, test.refusal) << test.name;
        if (test.refusal.isEmpty()) {
            EXPECT_EQ(storedRules().at(FolderNaming::key(project().id, test.folder)), test.rule) << test.name;
        } else {
            EXPECT_EQ(storedRules(), before) << test.name;
        }
    }
    EXPECT_EQ(failure([&] { engine->service<Studio>().storeFolderRule(newUuid(), exportFolder, bannerRule(1)); }),
              outsideGrants)
        << "an unknown project";
}

TEST_F(EngineStudioTest, ASecondRuleReplacesTheFirstAndAnotherProjectKeepsItsOwn) {
    makeFolder(exportFolder);
    // This id belongs to no project, and storeFolderRule would refuse it, so its rule is planted
    // by saving the whole studio state.
    const Uuid other = newUuid();
    StudioState studio = engine->studio();
    studio.namingRules = Rules{{FolderNaming::key(other, exportFolder), bannerRule(9)}};
    engine->service<Studio>().saveStudio(studio);

    engine->service<Studio>().storeFolderRule(project().id, exportFolder, bannerRule(2));
    const Snapshot snapshot =
        engine->service<Studio>().storeFolderRule(project().id, exportFolder, bannerRule(5, true));
    // Two entries for the same folder: the key includes the project, so 9 stays with the other id
    // while 5 replaces 2 for this one.
    const Rules expected{{FolderNaming::key(other, exportFolder), bannerRule(9)},
                         {FolderNaming::key(project().id, exportFolder), bannerRule(5, true)}};
    EXPECT_EQ(snapshot.studio.namingRules, expected);
    EXPECT_EQ(rulesOnDisk(), expected);
    EXPECT_TRUE(snapshot.messages.isEmpty());
}

TEST_F(EngineStudioTest, SmartRenamesContinueFromTheFoldersAsTheyAreNow) {
    setRule(exportFolder, bannerRule(1));
    put(exportFolder / "draft.png", "draft");
    put(exportFolder / "Job-Post-Banner2.png", "two");
    const Snapshot loaded = engine->service<Studio>().loadInventory(project().id);
    const FileRecord draft = record(exportFolder / "draft.png");
    // Arrives after the page listed the project: the plan must not hand its number out again.
    put(exportFolder / "Job-Post-Banner3.png", "three");

    // The rule starts at 1 and the folder now holds numbers 2 and 3, so the draft gets 4: the
    // count goes on after the highest number in use, not from the free 1. Going by the loaded
    // listing, which knows only 2, would give 3 and collide with the new file.
    const OperationPlan plan = engine->service<Studio>().smartRenamePlan(project().id, {draft});
    ASSERT_EQ(plan.operations.size(), 1u);
    EXPECT_EQ(plan.operations[0].source, draft.url);
    EXPECT_EQ(plan.operations[0].destination, exportFolder / "Job-Post-Banner4.png");
    EXPECT_EQ(plan.operations[0].type, OperationType::rename);
    // The plan carries the identity the file had when it was recorded.
    EXPECT_EQ(plan.operations[0].expected, draft.identity);
    const Snapshot after = engine->snapshot();
    EXPECT_EQ(after.inventory, loaded.inventory) << "the page's listing is left as it was";
    EXPECT_EQ(after.inventoryProject, project().id);
}

TEST_F(EngineStudioTest, SmartRenamesRefuseChangedFilesAndNamesThatAlreadyFit) {
    setRule(exportFolder, bannerRule(1));
    put(exportFolder / "draft.png", "draft");
    put(exportFolder / "Job-Post-Banner2.png", "two");
    const FileRecord draft = record(exportFolder / "draft.png");
    const FileRecord fitting = record(exportFolder / "Job-Post-Banner2.png");
    FileRecord missing = draft;
    // Keeps the draft's identity but points to a path where no file exists.
    missing.url = exportFolder / "gone.png";

    const QString changed = QStringLiteral("Một số tệp đã thay đổi. Làm mới job rồi chọn lại nhé.");
    EXPECT_EQ(failure([&] { engine->service<Studio>().smartRenamePlan(project().id, {fitting}); }),
              "Các tệp đã chọn đã có tên phù hợp, không cần đổi nhé.");
    // One file that is gone refuses the whole selection, and that reason comes before the one
    // about names that already fit.
    EXPECT_EQ(failure([&] { engine->service<Studio>().smartRenamePlan(project().id, {fitting, missing}); }), changed);
    // The longer text changes the file's size, so the record taken earlier no longer matches it.
    put(exportFolder / "draft.png", "edited since the page listed it");
    EXPECT_EQ(failure([&] { engine->service<Studio>().smartRenamePlan(project().id, {fitting, draft}); }), changed);
}

TEST_F(EngineStudioTest, AFolderPlanStoresItsRuleOnlyWhenItCanBeMade) {
    put(exportFolder / "b.png", "b");
    put(exportFolder / "a.jpg", "a");
    put(projectFolder / "Working/c.png", "c");
    const FileRecord a = record(exportFolder / "a.jpg");
    const FileRecord b = record(exportFolder / "b.png");
    const FileRecord c = record(projectFolder / "Working/c.png");

    // The two files lie in Export and Working. The refusal must come before the rule is saved, so
    // studio.json does not even exist yet.
    EXPECT_EQ(failure([&] {
                  engine->service<Studio>().folderNamingPlan(project().id, exportFolder, {a, c}, bannerRule(7));
              }),
              "Chọn tệp trong cùng một thư mục để đổi tên.");
    EXPECT_TRUE(storedRules().empty());
    EXPECT_FALSE(exists(data / "studio.json"));

    // The files are passed as b, a, yet a.jpg gets 7 and b.png gets 8: numbers follow the names,
    // not the order of selection, and each file keeps its own extension.
    const OperationPlan plan =
        engine->service<Studio>().folderNamingPlan(project().id, exportFolder, {b, a}, bannerRule(7));
    ASSERT_EQ(plan.operations.size(), 2u);
    EXPECT_EQ(plan.operations[0].destination, exportFolder / "Job-Post-Banner7.jpg");
    EXPECT_EQ(plan.operations[1].destination, exportFolder / "Job-Post-Banner8.png");
    EXPECT_EQ(storedRules(), (Rules{{FolderNaming::key(project().id, exportFolder), bannerRule(7)}}))
        << "the number the user chose, not advanced by the plan";
    EXPECT_EQ(rulesOnDisk(), storedRules());
}

TEST_F(EngineStudioTest, EditingAPlannedRenameKeepsTheExtensionAndTouchesOnlyThatOperation) {
    const Uuid batch = newUuid();
    // An invented identity is enough, because editing works on the plan alone and none of these
    // files is created on disk.
    const FileIdentity identity{1, 2, 3, Instant::fromUnixSeconds(1'700'000'000)};
    const FilePath folder = projectFolder / "Export";
    const PlannedOperation x{
        newUuid(),   batch, folder / "x.png", folder / "Job-Post-Banner1.png", identity, OperationType::rename,
        std::nullopt};
    const PlannedOperation notes{
        newUuid(), batch, folder / "notes", folder / "Job-Post-Notes", identity, OperationType::rename, std::nullopt};
    const PlannedOperation moved{newUuid(),           batch,       inbox / "m.png", folder / "m.png", identity,
                                 OperationType::move, std::nullopt};
    const OperationPlan plan{batch, now - 500, {x, moved, notes}};

    const QString refused = QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.");
    // Changing the case of the extension, dropping it, or adding one to a file that has none all
    // count as a changed extension. A path separator, an empty name and two dots are not usable
    // names. An unknown id and a move get the same answer, since only a rename within the plan can
    // be edited.
    const struct {
        Uuid operation;
        QString name;
    } refusals[] = {
        {x.id, "y.PNG"}, {x.id, "a/b.png"},    {x.id, "y"},         {x.id, ""},
        {x.id, ".."},    {newUuid(), "y.png"}, {moved.id, "n.png"}, {notes.id, "notes.txt"},
    };
    for (const auto& test : refusals) {
        EXPECT_EQ(failure([&] { engine->service<Studio>().editRename(plan, test.operation, test.name); }), refused)
            << test.name.toStdString();
    }

    // The edited plan keeps its id but is stamped with the current time, where the original was
    // 500 earlier. The other operations must stay equal and in the same order.
    const OperationPlan edited = engine->service<Studio>().editRename(plan, x.id, "y.png");
    EXPECT_EQ(edited.id, plan.id);
    EXPECT_EQ(edited.createdAt, now);
    PlannedOperation expected = x;
    expected.destination = folder / "y.png";
    EXPECT_EQ(edited.operations, (std::vector<PlannedOperation>{expected, moved, notes}));
    // Starts again from the untouched plan, so the edit of x is not part of this result. A name
    // without an extension may change freely as long as it gains none.
    EXPECT_EQ(engine->service<Studio>().editRename(plan, notes.id, "Final notes").operations[2].destination,
              folder / "Final notes");
}

TEST_F(EngineStudioTest, AReferenceOpensOnlyWhileItIsTheLinkedVersion) {
    put(exportFolder / "mood.png", "mood");
    const FileRecord mood = record(exportFolder / "mood.png");
    StudioState studio = engine->studio();
    // The collection stores the whole record, identity included, which ties the link to this
    // version of the file and not just to its path.
    studio.collections.push_back(ReferenceCollection{newUuid(), "Mood", {mood}});
    engine->service<Studio>().saveStudio(studio);

    const Snapshot opened = engine->service<Studio>().openReference(mood);
    EXPECT_TRUE(opened.messages.isEmpty());
    EXPECT_TRUE(opened.issues.isEmpty());
    EXPECT_EQ(viewer->opened, std::vector<FilePath>{mood.url});

    // The viewer now reports failure, which must reach the user as an error and not pass as an
    // opened file.
    viewer->opens = false;
    EXPECT_EQ(failure([&] { engine->service<Studio>().openReference(mood); }), "No application could open this file.");
    viewer->opens = true;
    // Cleared so that the final check covers just the two refusals below, which must be decided
    // before the viewer is called.
    viewer->opened.clear();

    put(dir / "Elsewhere/loose.png", "loose");
    EXPECT_EQ(failure([&] { engine->service<Studio>().openReference(record(dir / "Elsewhere/loose.png")); }),
              "Reconnect the file's approved folder.");
    put(exportFolder / "mood.png", "edited after it was linked");
    EXPECT_EQ(failure([&] { engine->service<Studio>().openReference(mood); }),
              "Reference moved or changed. Refresh and add the current file again.");
    EXPECT_TRUE(viewer->opened.empty());
    EXPECT_EQ(engine->studio().collections[0].files, std::vector<FileRecord>{mood}) << "the link is not re-pointed";
}

TEST_F(EngineStudioTest, WithoutADesktopNoReferenceOpens) {
    put(exportFolder / "mood.png", "mood");
    services.fileViewer.reset();
    // The engine that SetUp built was given the viewer, so the reset takes effect only once
    // another one is started. Having no viewer must read the same to the user as a viewer that
    // could not open the file.
    start();
    EXPECT_EQ(failure([&] { engine->service<Studio>().openReference(record(exportFolder / "mood.png")); }),
              "No application could open this file.");
}

TEST_F(EngineStudioTest, AFolderPeekShowsTheProjectAndNothingForAnUnknownOne) {
    put(exportFolder / "cover.png", "cover");
    put(projectFolder / "brief.txt", "brief");
    EXPECT_TRUE(engine->service<Studio>().folderPeek(newUuid()).empty());
    const std::vector<FileRecord> peek = engine->service<Studio>().folderPeek(project().id);
    // Checked apart from the comparison below, which would also hold if both lists were empty.
    EXPECT_EQ(peek.size(), 2u);
    EXPECT_EQ(peek, ProjectPeek::read(projectFolder));
}

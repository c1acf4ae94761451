/*
 * Checks how a project is packed into a ZIP and published to an export folder, and how an
 * interrupted attempt is settled later. A handoff compares the reviewed file list with the
 * project, has the archiver write into a private stage under data/Handoffs, then moves the archive
 * out through handoff-journal.json. The tests replace the archiver, through services, with one
 * that writes a few bytes. A table drives the early refusals, while later tests lay out stages and
 * journal entries by hand and let a scan settle them. File ages are measured from the fixture's
 * now.
 */
#include "core/base/system_error_texts.h"
#include "core/metadata/metadata.h"
#include "core/metadata/project_inventory.h"
#include "core/operations/operation_journal.h"
#include "core/operations/recovery_texts.h"
#include "core/operations/run_report.h"
#include "core/persistence/local_store.h"
#include "support/engine_fixture.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::failure;
using kivo::testing::grantFor;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::readFile;
using kivo::testing::setModificationTime;
using kivo::testing::writeFile;

namespace {

const QString inaccessible = QStringLiteral("Choose an accessible export folder outside this project.");
// One text answers several causes in the table below: an empty project, a reviewed list that
// differs, and a file dated under 30 seconds ago or in the future.
const QString changed =
    QStringLiteral("Project changed or contains active files. Reload and review the handoff again.");
const QString tooLarge = QStringLiteral("Handoff limit is 20 GB per project.");
const QString unsafeName = QStringLiteral("Project folder name cannot be used for a safe ZIP filename.");
const QString unmeasured = QStringLiteral(
    "Private staging could not be fully measured. Inspect Kivo Storage in Settings before creating another handoff.");
const QString stagingFull = QStringLiteral(
    "Private ZIP staging is over 2 GB. Review app temporary cleanup in Settings before creating another handoff.");
const QString nameTaken =
    QStringLiteral("A handoff with this name exists. Choose another export folder; nothing was overwritten.");
const QString otherVolume = QStringLiteral("Export must be on the same volume as Kivo's application data.");

// Stands in for the archiving tool: writes a small file where the archive belongs, unless told
// otherwise, and counts its runs.
class FakeArchiver : public Archiver {
public:
    // Tests assign another function here to imitate a failing tool or a project that changes while
    // it is being archived. The second argument is the path where the archive has to appear.
    std::function<ArchiverRun(const FilePath&, const FilePath&)> behaviour = [](const FilePath&, const FilePath& out) {
        writeFile(out, "PK fake archive");
        return ArchiverRun{};
    };
    int runs = 0;

    ArchiverRun archive(const FilePath& projectFolder, const FilePath& stagedArchive) override {
        // Counted before behaviour is called, so a failing run counts too, and zero means that the
        // handoff ended before it reached the archiver.
        ++runs;
        return behaviour(projectFolder, stagedArchive);
    }
};

// A sparse file of the given size, dated an hour before the clock.
void sparseFile(const FilePath& path, std::uint64_t size, Instant now) {
    // The file must exist before resize_file can extend it, and extending it writes no data, so
    // sizes around 20 GB cost almost no disk space. The date is set last because the earlier steps
    // change it; an hour is old enough to pass the check for recently modified files, which leaves
    // size as the thing tested.
    writeFile(path);
    std::filesystem::resize_file(path.nativeBytes(), size);
    setModificationTime(path, (now - 3600).unixSeconds());
}

// The members are public, and the using lines make the inherited ones public as well, because the
// table's lambdas are not members of this class and change the fixture through a reference.
class EngineHandoffTest : public kivo::testing::EngineFixture {
public:
    // What a case of the refusal table may change besides the disk: which project is asked for, and
    // how the reviewed list differs from the project.
    std::optional<Uuid> project;
    std::function<void(std::vector<FileRecord>&)> editReviewed;

    using EngineFixture::data;
    using EngineFixture::engine;
    using EngineFixture::fileAt;
    using EngineFixture::now;
    using EngineFixture::services;

    // Shared between the test and the engine's services, so a test can read runs or replace
    // behaviour while the engine holds the same object.
    std::shared_ptr<FakeArchiver> archiver = std::make_shared<FakeArchiver>();
    FilePath projectFolder = home / "Summer Sale";
    FilePath exportFolder = dir / "Out";

    void SetUp() override {
        fileAt(projectFolder / "Brief.pdf", 3600);
        fileAt(projectFolder / "Export/Cover.png", 3600);
        // Set before the engine starts. A test that puts another archiver into services later
        // calls start() again so that the new engine gets it.
        services.archiver = archiver;
        startWithFolders();
    }

    Uuid projectID(const QString& name = "Summer Sale") const { return stored(name).id; }
    std::vector<FileRecord> inventory() const { return ProjectInventory::read(projectFolder); }
    // Makes a grant for whatever exportFolder names at the time of the call, so a test redirects
    // its next handoff by assigning that field.
    FolderGrant exportGrant() const { return grantFor(exportFolder, FolderGrant::Role::projectHome); }

    // The list is read from disk just before the call, so it matches the project and the
    // comparison with the reviewed list passes unless something changes during archiving.
    Snapshot handoff() { return engine->service<Handoff>().createHandoff(projectID(), inventory(), exportGrant()); }

    QStringList rememberedExports() const {
        QStringList paths;
        for (const FolderGrant& grant : engine->studio().exportGrants) paths << grant.displayPath;
        return paths;
    }

    // A project the scan would never register (a hidden folder), written into the state document.
    void addProjectBehindTheScan(const FilePath& folder) {
        // The old engine is gone before the document is rewritten, so it cannot hold or save a
        // state without the added project; start() then builds an engine that loads the edited
        // document.
        engine.reset();
        LocalStore<AppState> store(data / "state.json", DocumentBounds::state);
        AppState state = store.load(AppState());
        state.projects.push_back(Project::make(folder.name(), folder));
        store.save(state);
        start();
    }

    FilePath handoffJournal() const { return data / "handoff-journal.json"; }
};

} // namespace

TEST_F(EngineHandoffTest, AHandoffIsPublishedThroughItsJournalEvenInADryRun) {
    // The setting is checked first because the rest of the test depends on it: a real ZIP appears
    // in the export folder although dry run is on.
    ASSERT_TRUE(engine->state().settings.dryRun);
    const std::vector<FileRecord> before = inventory();
    const Snapshot snapshot = handoff();
    const FilePath published = exportFolder / "Summer Sale-handoff.zip";
    EXPECT_EQ(snapshot.messages,
              QStringList({"Handoff created: " + published.path() +
                           ". Original project unchanged. ZIP outputs are not included in Clean Undo."}));
    EXPECT_TRUE(snapshot.issues.isEmpty());
    EXPECT_EQ(readFile(published), "PK fake archive");
    ASSERT_FALSE(snapshot.handoffs.empty());
    const JournalEntry& entry = snapshot.handoffs.back();
    EXPECT_EQ(entry.status, OperationStatus::completed);
    EXPECT_EQ(entry.operation.type, OperationType::move);
    EXPECT_EQ(entry.operation.destination, published);
    EXPECT_EQ(entry.operation.expected, Metadata::identity(published));
    // The entry still names the stage as its source after the stage itself has been removed, so
    // the path can be checked but no longer opened.
    const FilePath stage = entry.operation.source.parent();
    EXPECT_EQ(stage.parent(), data / "Handoffs");
    EXPECT_TRUE(listFolder(data / "Handoffs").isEmpty()) << "the published handoff's stage went with it";
    EXPECT_EQ(inventory(), before);
    EXPECT_EQ(rememberedExports(), QStringList({exportFolder.path()}));
    // Read from studio.json and not from the engine, which shows that the grant was saved and not
    // merely kept in memory.
    EXPECT_EQ(LocalStore<StudioState>(data / "studio.json", DocumentBounds::settings)
                  .load([] { return StudioState(); })
                  .exportGrants.size(),
              1u);

    // The next scan reads the same history back from the journal.
    EXPECT_EQ(engine->service<Folders>().scan().handoffs, snapshot.handoffs);
}

TEST_F(EngineHandoffTest, ChoosingAnExportFolderAgainKeepsOneGrantForItAtTheEnd) {
    handoff();
    const FilePath first = exportFolder;
    exportFolder = dir / "Second";
    handoff();
    EXPECT_EQ(rememberedExports(), QStringList({first.path(), exportFolder.path()}));

    exportFolder = first;
    const FolderGrant again = exportGrant();
    // The first folder already holds the archive, so the handoff is refused. Its grant has moved
    // to the end all the same, because the folder is remembered before the name is checked, and
    // the new grant has replaced the old one for that path.
    EXPECT_EQ(failure([&] { engine->service<Handoff>().createHandoff(projectID(), inventory(), again); }), nameTaken);
    EXPECT_EQ(rememberedExports(), QStringList({(dir / "Second").path(), first.path()}));
    EXPECT_EQ(engine->studio().exportGrants.back().id, again.id);
}

namespace {

// One row of the table: arrange changes the disk or the fixture, message is the expected error,
// and remembered tells whether the export folder must be among the stored grants afterwards, even
// when the handoff was refused.
struct Refusal {
    const char* name;
    std::function<void(EngineHandoffTest&)> arrange;
    QString message; // empty: the handoff goes through
    bool remembered;
};

class EngineHandoffRefusalTest : public EngineHandoffTest, public ::testing::WithParamInterface<Refusal> {};

// Rows refused up to the check of the folder name leave the export folder unremembered; from the
// staging checks on it is stored first, hence remembered is true. The size rows subtract 18 bytes
// for the two small files made in SetUp, so the totals are 21,474,836,481, which is refused, and
// 21,474,836,480, which is 20 × 1024³ and passes. The staging limit works differently: exactly
// 2,147,483,648 bytes is already refused, and one byte less is accepted.
const Refusal refusals[] = {
    {"UnknownProject", [](auto& t) { t.project = newUuid(); }, inaccessible, false},
    {"ExportIsTheProject", [](auto& t) { t.exportFolder = t.projectFolder; }, inaccessible, false},
    {"ExportInsideTheProject", [](auto& t) { t.exportFolder = t.projectFolder / "Export"; }, inaccessible, false},
    {"EmptyProject",
     [](auto& t) {
         // Both files go before the reviewed list is read, so the two lists agree on being empty
         // and the refusal comes from the emptiness itself.
         std::filesystem::remove_all((t.projectFolder / "Brief.pdf").nativeBytes());
         std::filesystem::remove_all((t.projectFolder / "Export").nativeBytes());
     },
     changed, false},
    {"ReviewedListDiffers", [](auto& t) { t.editReviewed = [](auto& list) { list.pop_back(); }; }, changed, false},
    {"ReviewedFileOlder",
     [](auto& t) {
         // The number of files stays the same and the disk is untouched; a modification time one
         // second earlier in the reviewed list is enough to refuse.
         t.editReviewed = [](auto& list) { list.front().identity.modified = list.front().identity.modified - 1; };
     },
     changed, false},
    {"Modified29SecondsAgo", [](auto& t) { t.fileAt(t.projectFolder / "Brief.pdf", 29); }, changed, false},
    {"ModifiedInTheFuture", [](auto& t) { t.fileAt(t.projectFolder / "Brief.pdf", -60); }, changed, false},
    {"Modified30SecondsAgo", [](auto& t) { t.fileAt(t.projectFolder / "Brief.pdf", 30); }, "", true},
    {"OneByteOverTheLimit", [](auto& t) { sparseFile(t.projectFolder / "Big.psd", 21'474'836'481ull - 18, t.now); },
     tooLarge, false},
    {"ExactlyTheLimit", [](auto& t) { sparseFile(t.projectFolder / "Big.psd", 21'474'836'480ull - 18, t.now); }, "",
     true},
    {"HiddenProjectFolder",
     [](auto& t) {
         // projectFolder is redirected first, because the inventory and the expected destination
         // are later worked out from it. The project has to be stored before its id can be looked
         // up, and it is looked up by folder since the default lookup would find "Summer Sale".
         t.projectFolder = t.projectFolder.parent() / ".Summer Sale";
         t.fileAt(t.projectFolder / "Brief.pdf", 3600);
         t.addProjectBehindTheScan(t.projectFolder);
         t.project = std::ranges::find(t.engine->state().projects, t.projectFolder, &Project::destinationFolder)->id;
     },
     unsafeName, false},
    {"PlainFileInStaging", [](auto& t) { writeFile(t.data / "Handoffs/stray", "x"); }, unmeasured, true},
    {"StagingOver2GB",
     [](auto& t) { sparseFile(t.data / ("Handoffs/" + uuidText(newUuid()) + "/old.zip"), 2'147'483'648ull, t.now); },
     stagingFull, true},
    {"StagingJustUnder2GB",
     [](auto& t) { sparseFile(t.data / ("Handoffs/" + uuidText(newUuid()) + "/old.zip"), 2'147'483'647ull, t.now); },
     "", true},
    {"FileAtTheDestination", [](auto& t) { writeFile(t.exportFolder / "Summer Sale-handoff.zip", "mine"); }, nameTaken,
     true},
    {"FolderAtTheDestination", [](auto& t) { writeFile(t.exportFolder / "Summer Sale-handoff.zip/inner", "mine"); },
     nameTaken, true},
    {"LinkAtTheDestination", [](auto& t) { makeSymlink("/nonexistent", t.exportFolder / "Summer Sale-handoff.zip"); },
     nameTaken, true},
};

} // namespace

TEST_P(EngineHandoffRefusalTest, RefusesInTheOrderOfItsChecks) {
    const Refusal& refusal = GetParam();
    // Comes before arrange, since some rows put a file, folder or link into this folder and others
    // point exportFolder elsewhere.
    makeFolder(exportFolder);
    refusal.arrange(*this);
    // Some rows create the staging area themselves, so the later check compares with this value
    // instead of expecting that the folder is absent.
    const bool stagingPrepared = exists(data / "Handoffs");
    // Read after arrange, so changes on disk are part of the reviewed list; a mismatch between
    // list and project comes from editReviewed alone.
    std::vector<FileRecord> reviewed = ProjectInventory::read(projectFolder);
    if (editReviewed) editReviewed(reviewed);
    const FilePath destination = exportFolder / (projectFolder.name() + "-handoff.zip");
    const bool occupied = exists(destination);
    // Contents are read for a plain file only: a folder has none to read, and the link in the
    // table points at a path that does not exist.
    const QByteArray occupant = occupied && !std::filesystem::is_directory(destination.nativeBytes()) &&
                                        !std::filesystem::is_symlink(destination.nativeBytes())
                                    ? readFile(destination)
                                    : QByteArray();

    const QString outcome = failure([&] {
        // value_or works out its argument even when project is set, so a stored project called
        // "Summer Sale" is needed in each row, including those that ask for another id.
        engine->service<Handoff>().createHandoff(project.value_or(stored("Summer Sale").id), reviewed, exportGrant());
    });

    EXPECT_EQ(outcome, refusal.message);
    EXPECT_EQ(rememberedExports(), refusal.remembered ? QStringList({exportFolder.path()}) : QStringList());
    // A row without a message is a handoff that must succeed, and the checks after this block hold
    // for refusals only.
    if (refusal.message.isEmpty()) {
        EXPECT_EQ(archiver->runs, 1);
        EXPECT_TRUE(exists(destination));
        return;
    }
    EXPECT_EQ(archiver->runs, 0);
    EXPECT_EQ(exists(data / "Handoffs"), stagingPrepared) << "no stage before the archiver's turn";
    EXPECT_EQ(exists(destination), occupied);
    if (!occupant.isEmpty()) {
        EXPECT_EQ(readFile(destination), occupant);
    }
    if (occupied && std::filesystem::is_directory(destination.nativeBytes())) {
        EXPECT_EQ(listFolder(destination), QStringList({"inner"}));
    }
}

// The row names become part of the test names, so GoogleTest needs them to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, EngineHandoffRefusalTest, ::testing::ValuesIn(refusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// A folder on another file system: a tmpfs mounted in a private mount namespace of a child process,
// where the whole handoff runs.
TEST_F(EngineHandoffTest, AnExportFolderOnAnotherVolumeIsRefusedAndStaysRemembered) {
    const FilePath elsewhere = dir / "Elsewhere";
    makeFolder(elsewhere);
    // The child works on its own copy of the fixture and leaves through _exit, so it runs neither
    // the test framework's reporting nor the fixture's teardown, which would remove files the
    // parent still uses.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string target = elsewhere.nativeBytes();
        // The mount tree is made private before the tmpfs is mounted, otherwise the mount could
        // spread back to the parent's namespace. Exit code 77 tells the parent that this setup was
        // not possible, and the parent skips the test.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", target.c_str(), "tmpfs", 0, "mode=0700") != 0) {
            ::_exit(77);
        }
        // Assigned after the mount, so the folder lies on the tmpfs while the application's data
        // stays on the original volume.
        exportFolder = elsewhere / "Out";
        const QString outcome = failure([&] { handoff(); });
        // What the child remembers never reaches the parent's memory, so the conditions are judged
        // here and reduced to an exit code, 0 when they all hold.
        const bool remembered = rememberedExports() == QStringList({exportFolder.path()});
        ::_exit(outcome == otherVolume && remembered && archiver->runs == 0 && !exists(data / "Handoffs") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no permission for a private mount namespace here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another volume must be refused after the folder is remembered";
}

// Every way a handoff is refused once its stage is made takes the stage with it, whatever the archiver
// left there, and a later handoff finds nothing of it.
TEST_F(EngineHandoffTest, ARefusedHandoffTakesItsStageWithIt) {
    struct Case {
        const char* name;
        std::function<void(EngineHandoffTest&)> arrange;
        QString message;
    };
    const Case cases[] = {
        {"no archiver", [](auto& t) { t.services.archiver = nullptr; },
         "No archiver is available to create the handoff."},
        {"the tool fails and says why",
         [](auto& t) {
             // A partial archive is left behind to show that it is removed with the stage. Without
             // a system error in the result, the tool's own output ends up in the message, line
             // break included.
             t.archiver->behaviour = [](const FilePath&, const FilePath& out) {
                 writeFile(out, "PK partial");
                 return ArchiverRun{2, "bsdtar: disk full\n", std::nullopt};
             };
         },
         "Archive creation failed: bsdtar: disk full\n"},
        {"the disk fills",
         [](auto& t) {
             // Here the result carries a system error, and the message gives the reason for ENOSPC
             // instead of the tool's "Write error".
             t.archiver->behaviour = [](const FilePath&, const FilePath& out) {
                 writeFile(out, "PK partial");
                 return ArchiverRun{1, "Write error", SystemError(ENOSPC)};
             };
         },
         "Archive creation failed: " + SystemErrorTexts::reason(ENOSPC)},
        {"the project changes meanwhile",
         [](auto& t) {
             // The new date is 600 seconds back, well past the 30-second rule, so the refusal
             // comes from the difference to the reviewed list, where the file is 3600 seconds old.
             t.archiver->behaviour = [&t](const FilePath& project, const FilePath& out) {
                 writeFile(out, "PK");
                 t.fileAt(project / "Brief.pdf", 600);
                 return ArchiverRun{};
             };
         },
         "Project changed during archiving. Nothing was exported; reload before retrying."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The previous case may have removed the archiver or changed its behaviour, so each case
        // begins with a new one; start() follows arrange so that the engine sees the result.
        archiver = std::make_shared<FakeArchiver>();
        services.archiver = archiver;
        test.arrange(*this);
        start();
        EXPECT_EQ(failure([&] { handoff(); }), test.message);
        EXPECT_TRUE(listFolder(data / "Handoffs").isEmpty());
        const AppTempCleanupPlan review = engine->inspectAppStorage();
        EXPECT_TRUE(review.candidates.empty() && review.retained.empty());
        EXPECT_EQ(review.usage.temporaryBytes, 0u);
        EXPECT_TRUE(listFolder(exportFolder).isEmpty());
        // In these cases the refusal comes before publication begins, so no journal file has been
        // created.
        EXPECT_FALSE(exists(handoffJournal()));
    }
    archiver = std::make_shared<FakeArchiver>();
    services.archiver = archiver;
    start();
    handoff();
    EXPECT_TRUE(listFolder(data / "Handoffs").isEmpty()) << "a later handoff leaves no stage either";
}

// What an earlier run left in the staging area goes at the first scan of the next: every stage of
// Kivo's own that no unsettled handoff needs, whatever step it was left at. The handoffs the user
// asked for and never saw exported are told once, together.
TEST_F(EngineHandoffTest, TheFirstScanTakesWhatAnEarlierRunLeftAndTellsItOnce) {
    const AppTemporaryStorage storage(data);
    // Four stages follow, each left at a different step: this one has its marker only, the next an
    // archive cut short and an unfinished temporary file, the third no marker at all, and the last
    // a file that is not Kivo's.
    const FilePath created = storage.createStage("Alpha-handoff.zip", now);
    const FilePath archived = storage.createStage("Beta-handoff.zip", now);
    writeFile(archived / "Beta-handoff.zip", "PK, cut short");
    writeFile(archived / ("..kivo-handoff.json.tmp-" + uuidText(newUuid())));
    // With no marker there is no archive name to report, so this stage is removed without
    // appearing in the notice.
    const FilePath unmarked = data / ("Handoffs/" + uuidText(newUuid()));
    writeFile(unmarked / ("..kivo-handoff.json.tmp-" + uuidText(newUuid())));
    const FilePath litter = storage.createStage("Gamma-handoff.zip", now);
    // One unknown file is enough to keep the whole stage: it survives the scan, is left out of the
    // notice and is later reported as retained because of foreign files.
    writeFile(litter / "notes.txt", "mine");

    start();
    const Snapshot first = engine->service<Folders>().scan();
    EXPECT_EQ(listFolder(data / "Handoffs"), QStringList({litter.name()}));
    // One notice for both, naming them in the order the folder listed them.
    ASSERT_EQ(first.recovery.size(), 1u);
    EXPECT_TRUE(first.recovery[0].text ==
                    RecoveryTexts::unpublishedHandoff({"Alpha-handoff.zip", "Beta-handoff.zip"}) ||
                first.recovery[0].text == RecoveryTexts::unpublishedHandoff({"Beta-handoff.zip", "Alpha-handoff.zip"}))
        << first.recovery[0].text.toStdString();
    const AppTempCleanupPlan review = engine->inspectAppStorage();
    EXPECT_TRUE(review.candidates.empty());
    ASSERT_EQ(review.retained.size(), 1u);
    EXPECT_EQ(review.retained[0].entry, litter);
    EXPECT_EQ(review.retained[0].reason, AppTempRetained::Reason::foreignFiles);
    // The marker's size plus the four bytes of "mine" in notes.txt.
    EXPECT_EQ(review.retained[0].bytes, Metadata::identity(litter / ".kivo-handoff.json").size + 4);
    EXPECT_EQ(review.usage.retainedFolders, 1);

    // Confirms that the notices were kept; without this call the restarted engine could not be
    // expected to stay silent about them.
    engine->noticesKept(first.recovery);
    start();
    EXPECT_TRUE(engine->service<Folders>().scan().recovery.empty()) << "told once";
}

TEST_F(EngineHandoffTest, ReconcilingWithoutAJournalLeavesNoHistory) {
    const Snapshot snapshot = engine->service<Folders>().scan();
    EXPECT_TRUE(snapshot.handoffs.empty());
    EXPECT_FALSE(exists(handoffJournal()));
}

TEST_F(EngineHandoffTest, ReconcilingSettlesWhatAnInterruptionLeft) {
    const FilePath forgottenFolder = dir / "Forgotten";
    const FilePath removedFolder = dir / "Removed";
    const FolderGrant removed = grantFor(removedFolder, FolderGrant::Role::projectHome);
    StudioState studio = engine->studio();
    // forgottenFolder is given no grant here, so the entry that points into it cannot be settled
    // yet. The removed folder has a grant but no longer exists, which yields an access error at
    // the scan.
    studio.exportGrants = {exportGrant(), removed};
    engine->service<Studio>().saveStudio(studio);
    makeFolder(forgottenFolder);
    std::filesystem::remove_all(removedFolder.nativeBytes());

    const AppTemporaryStorage storage(data);
    // Brings a stage to the point just before the move: the archive has to be in place before it
    // is recorded, and the stage is marked as publishing after that. Returns the path of the
    // staged archive.
    const auto staged = [&](const QString& name) {
        const FilePath stage = storage.createStage(name + "-handoff.zip", now);
        writeFile(stage / (name + "-handoff.zip"), name.toUtf8());
        storage.recordArchive(stage);
        storage.markPublishing(stage);
        return stage / (name + "-handoff.zip");
    };
    // Takes the identity from the staged file, so it has to be called while the archive is still
    // in its stage, before the rename further down.
    const auto publication = [](const FilePath& source, const FilePath& folder) {
        return PlannedOperation{
            newUuid(),           newUuid(),   source, folder / source.name(), Metadata::identity(source),
            OperationType::move, std::nullopt};
    };
    const PlannedOperation planned = publication(staged("Planned"), exportFolder);
    const PlannedOperation moved = publication(staged("Moved"), exportFolder);
    const PlannedOperation forgotten = publication(staged("Forgotten"), forgottenFolder);
    {
        // As a publication writes it: the file first, then the entries and marks in its log.
        OperationJournal journal(handoffJournal());
        journal.checkpoint();
        // The first entry gets no mark and stays planned; the other two are marked as started, as
        // if the run had ended before they could be completed.
        journal.prepare({planned, moved, forgotten});
        journal.mark(moved.id, OperationStatus::started, std::nullopt, std::nullopt);
        journal.mark(forgotten.id, OperationStatus::started, std::nullopt, std::nullopt);
    }
    // Imitates an interruption after the move but before the completed mark: the journal says
    // started while the file is already at its destination, which lets the scan settle the entry
    // as completed.
    ASSERT_EQ(::rename(moved.source.nativeBytes().c_str(), moved.destination.nativeBytes().c_str()), 0);
    // Opening the missing folder directly gives the exact error text that the scan is expected to
    // pass on.
    QStringList sessionErrors = AccessSession({removed}).errors;
    ASSERT_EQ(sessionErrors.size(), 1);

    const Snapshot snapshot = engine->service<Folders>().scan();
    // The planned archive never left its stage: the disk shows that publication never began, so the
    // user learns that nothing was exported. What was settled is told where the user looks after a
    // start, as an interrupted handoff, until the session keeps it; what waits for its folder is said
    // at every scan.
    QStringList expected{RunReport::reconnect({"Forgotten-handoff.zip"})};
    expected += sessionErrors;
    EXPECT_EQ(snapshot.messages, expected);
    EXPECT_EQ(snapshot.recovery,
              (std::vector<RecoveryNote>{
                  {std::nullopt, RecoveryTexts::interruptedHandoff(RunReport::recovered({"Moved-handoff.zip"}))},
                  {std::nullopt, RecoveryTexts::unpublishedHandoff({"Planned-handoff.zip"})}}));
    // The entries keep the order of the journal: Planned failed because its archive never left the
    // stage, Moved is completed, and Forgotten stays started until its folder can be reached.
    ASSERT_EQ(snapshot.handoffs.size(), 3u);
    EXPECT_EQ(snapshot.handoffs[0].status, OperationStatus::failed);
    EXPECT_EQ(snapshot.handoffs[1].status, OperationStatus::completed);
    EXPECT_EQ(snapshot.handoffs[2].status, OperationStatus::started);

    // The settled stages went with their entries; the unsettled entry keeps its stage out of every
    // clean-up, and the review says why it stays.
    EXPECT_EQ(listFolder(data / "Handoffs"), QStringList({forgotten.source.parent().name()}));
    const AppTempCleanupPlan review = engine->inspectAppStorage();
    EXPECT_TRUE(review.candidates.empty());
    ASSERT_EQ(review.retained.size(), 1u);
    EXPECT_EQ(review.retained[0].reason, AppTempRetained::Reason::awaitingReconciliation);
    EXPECT_EQ(review.retained[0].archiveName, "Forgotten-handoff.zip");

    // Once its folder is remembered again, the last entry is settled too, and its stage goes.
    studio = engine->studio();
    studio.exportGrants.push_back(grantFor(forgottenFolder, FolderGrant::Role::projectHome));
    engine->service<Studio>().saveStudio(studio);
    // Clears the two notices already told, so the next scan reports Forgotten alone. Its archive
    // is still in the stage, so it counts as not exported.
    engine->noticesKept(snapshot.recovery);
    EXPECT_EQ(
        engine->service<Folders>().scan().recovery,
        (std::vector<RecoveryNote>{{std::nullopt, RecoveryTexts::unpublishedHandoff({"Forgotten-handoff.zip"})}}));
    EXPECT_TRUE(listFolder(data / "Handoffs").isEmpty());
}

TEST_F(EngineHandoffTest, AnUnreadableJournalEndsTheScanWithItsError) {
    writeFile(handoffJournal(), "{not a journal");
    // The expected text comes from opening the same broken file directly, so the scan must pass
    // the journal's error on unchanged.
    QString expected;
    try {
        OperationJournal journal(handoffJournal());
    } catch (const std::exception& error) {
        expected = errorText(error);
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(failure([&] { engine->service<Folders>().scan(); }), expected);
}

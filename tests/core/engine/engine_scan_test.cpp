/*
 * Runs the engine's folder scanning against real files in a temporary directory. A test lays out
 * folders, builds an engine on the fixture's data folder, registers grants through the Folders
 * service and checks the Snapshot that comes back. The clock and the folder colour detector are
 * lambdas reading and writing fixture members, so a test can move time or see which folders were
 * asked about. Engine state lives on disk under the data folder, and some tests edit or replace
 * those files between calls to see how loading and saving react.
 */
#include "core/engine/engine_worker.h"

#include "core/base/errors.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"
#include "support/varied_workload.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::grantFor;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

// Member order matters: the paths below are initialised from dir, so it has to be declared before
// them.
class EngineScanTest : public ::testing::Test {
protected:
    TempDir dir;
    FilePath inbox = dir / "Inbox";
    FilePath home = dir / "Projects";
    // The engine's clock reads this member on each call, so assigning to it moves time for an
    // engine that is already running.
    Instant now = Instant::fromUnixSeconds(1'800'000'000);
    // Folders passed to the colour detector, in call order. Clear it first to observe a single
    // scan.
    std::vector<FilePath> colourAsked;

    // The lambdas capture this, so the engine must not outlive the fixture. A second call opens
    // the same data folder, which lets a new engine load what an earlier one saved.
    std::unique_ptr<EngineWorker> makeEngine() {
        EngineServices services;
        services.clock = [this] { return now; };
        services.detectFolderColor = [this](const FilePath& folder) -> std::optional<QString> {
            colourAsked.push_back(folder);
            // Poster alone gets a colour. Other folders answer nullopt, which leaves their
            // projects uncoloured.
            return folder.name() == "Poster" ? std::optional<QString>("violet") : std::nullopt;
        };
        return std::make_unique<EngineWorker>(dir / "Data", services);
    }
};

} // namespace

TEST_F(EngineScanTest, ScanRanksWaitingFilesAndRegistersNewProjectFoldersOnce) {
    makeFolder(home / "Poster");
    makeFolder(home / "Brochure");
    // The next three entries of the home must not become projects: a dot folder, a plain file and
    // a symlink to a directory. That leaves two projects out of five entries.
    makeFolder(home / ".hidden");
    writeFile(home / "notes.txt", "x");
    makeSymlink((dir / "Inbox").path(), home / "Linked");
    writeFile(inbox / "Poster final.psd", "psd");
    writeFile(inbox / "holiday.jpg", "jpg");

    auto engine = makeEngine();
    // The watched folder is granted first, so the snapshot returned for the home's grant already
    // covers both the waiting files and the new projects.
    engine->service<Folders>().addGrant(grantFor(inbox, FolderGrant::Role::watch));
    const Snapshot snapshot = engine->service<Folders>().addGrant(grantFor(home, FolderGrant::Role::projectHome));

    ASSERT_EQ(snapshot.state.projects.size(), 2u);
    QStringList names;
    for (const Project& project : snapshot.state.projects) names << project.name;
    // Sorted so that the check does not depend on the order in which the folders were registered.
    names.sort();
    EXPECT_EQ(names, QStringList({"Brochure", "Poster"}));
    const auto poster = std::find_if(snapshot.state.projects.begin(), snapshot.state.projects.end(),
                                     [](const Project& p) { return p.name == "Poster"; });
    EXPECT_EQ(poster->folderColor, "violet");
    EXPECT_EQ(poster->status, ProjectStatus::active);
    EXPECT_TRUE(poster->aliases.isEmpty());

    ASSERT_EQ(snapshot.files.size(), 2u);
    const auto psd = std::find_if(snapshot.files.begin(), snapshot.files.end(),
                                  [](const Classification& c) { return c.file.filename() == "Poster final.psd"; });
    ASSERT_TRUE(psd->prediction());
    EXPECT_EQ(psd->prediction()->projectID, poster->id);
    EXPECT_EQ(psd->category, Category::working);

    // Drops the questions asked while the grants were added. In the next scan Poster already holds
    // violet, while Brochure got no answer before and is therefore asked again.
    colourAsked.clear();
    const Snapshot again = engine->service<Folders>().scan();
    EXPECT_EQ(again.state.projects.size(), 2u);
    EXPECT_EQ(colourAsked, std::vector<FilePath>{home / "Brochure"}) << "a coloured project is never asked again";
}

TEST_F(EngineScanTest, UnavailableFoldersBecomeIssuesNotFailures) {
    auto engine = makeEngine();
    FolderGrant gone = grantFor(dir / "Gone", FolderGrant::Role::watch);
    engine->service<Folders>().addGrant(gone);
    // The folder goes away after its grant was stored, so the scan meets a grant that points at
    // nothing. It has to return a snapshot with one issue naming the path, not throw.
    std::filesystem::remove_all((dir / "Gone").nativeBytes());
    const Snapshot snapshot = engine->service<Folders>().scan();
    ASSERT_EQ(snapshot.issues.size(), 1u);
    EXPECT_TRUE(snapshot.issues[0].contains((dir / "Gone").path()));
    EXPECT_TRUE(snapshot.files.empty());
}

TEST_F(EngineScanTest, AGrantWhoseStoredRecordHoldsANumberBeyondADoubleFailsAloneInTheScan) {
    const FilePath second = dir / "Second";
    writeFile(inbox / "a.txt", "a");
    writeFile(second / "b.txt", "b");
    {
        // The inner scope destroys this engine before the state file is edited, so the damage is
        // read from disk by the new engine below.
        auto engine = makeEngine();
        engine->service<Folders>().addGrant(grantFor(inbox, FolderGrant::Role::watch));
        engine->service<Folders>().addGrant(grantFor(second, FolderGrant::Role::watch));
    }
    // The record of the inbox's grant, damaged in the state document while the program was closed.
    const FilePath stateFile = dir / "Data/state.json";
    json::Json state = json::parse(kivo::testing::readFile(stateFile));
    // Makes sure that index 0 is the inbox's grant before it is damaged; otherwise the
    // expectations below would be about the wrong folder.
    ASSERT_EQ(state["grants"][0]["displayPath"], inbox.path().toStdString());
    // The bookmark is base64 text wrapping its own JSON, so the state document around it still
    // parses. 1e400 lies beyond the largest double, about 1.8e308, so the failure is confined to
    // decoding this one record.
    state["grants"][0]["bookmark"] =
        QByteArray(R"({"device":1e400,"format":1,"inode":2,"path":"file:///tmp"})").toBase64().toStdString();
    writeFile(stateFile, json::dump(state));

    const Snapshot snapshot = makeEngine()->service<Folders>().scan();
    // Comparing the whole list also proves that the second folder raised no issue; its b.txt is
    // still listed below.
    EXPECT_EQ(snapshot.issues,
              QStringList{"Mất quyền hoặc không tìm thấy thư mục. Cấp quyền lại: " + inbox.path() + "."});
    ASSERT_EQ(snapshot.files.size(), 1u);
    EXPECT_EQ(snapshot.files[0].file.filename(), "b.txt");
}

TEST_F(EngineScanTest, GrantsReplaceTheirHomeTheirFolderAndTheirId) {
    auto engine = makeEngine();
    const FolderGrant firstHome = grantFor(dir / "HomeA", FolderGrant::Role::projectHome);
    const FolderGrant watch = grantFor(inbox, FolderGrant::Role::watch);
    engine->service<Folders>().addGrant(firstHome);
    engine->service<Folders>().addGrant(watch);

    // A second home replaces the first; the same folder chosen again replaces its grant.
    const FolderGrant secondHome = grantFor(dir / "HomeB", FolderGrant::Role::projectHome);
    engine->service<Folders>().addGrant(secondHome);
    FolderGrant sameInbox = grantFor(inbox, FolderGrant::Role::watch);
    Snapshot snapshot = engine->service<Folders>().addGrant(sameInbox);
    // The order follows from removing the match and appending the new grant: [firstHome, watch]
    // becomes [watch, secondHome], then [secondHome, sameInbox].
    ASSERT_EQ(snapshot.state.grants.size(), 2u);
    EXPECT_EQ(snapshot.state.grants[0].id, secondHome.id);
    EXPECT_EQ(snapshot.state.grants[1].id, sameInbox.id);

    // A replacement keeps its id and goes to the end.
    FolderGrant replacement = grantFor(dir / "HomeC", FolderGrant::Role::projectHome);
    replacement.id = secondHome.id;
    snapshot = engine->service<Folders>().addGrant(replacement);
    // The replacement matches the second home by id as well as by role, yet displaces just one
    // grant: [secondHome, sameInbox] becomes [sameInbox, replacement].
    ASSERT_EQ(snapshot.state.grants.size(), 2u);
    EXPECT_EQ(snapshot.state.grants[1].displayPath, (dir / "HomeC").path());

    // An id that no grant has removes nothing and is not an error.
    snapshot = engine->service<Folders>().removeGrant(newUuid());
    EXPECT_EQ(snapshot.state.grants.size(), 2u);
    snapshot = engine->service<Folders>().removeGrant(sameInbox.id);
    EXPECT_EQ(snapshot.state.grants.size(), 1u);
}

TEST_F(EngineScanTest, SwitchingTheZipRuleOnRecordsTheArchivesAlreadyThere) {
    // Three of the six files count as existing archives: a.zip, b.ZIP and c.zip. The extension is
    // matched without regard to case, while the hidden archive, the PDF and the archive in the
    // subfolder are left out.
    for (const char* name : {"a.zip", "b.ZIP", "c.zip", ".hidden.zip", "d.pdf"}) {
        writeFile(inbox / name, "x");
    }
    writeFile(inbox / "sub/e.zip", "x");
    auto engine = makeEngine();
    const FolderGrant watch = grantFor(inbox, FolderGrant::Role::watch);
    engine->service<Folders>().addGrant(watch);

    Settings settings = engine->state().settings;
    // The zero time is a placeholder: on switching the rule on, the engine stamps it with its own
    // clock, as the check of enabledAt shows.
    const ZipCleanupRule rule{newUuid(), watch.id, Instant{0}};
    settings.zipCleanupRule = rule;
    Snapshot snapshot = engine->service<Folders>().updateSettings(settings);
    EXPECT_EQ(snapshot.zipCleanupStatus, "Đã bật. Bỏ qua 3 ZIP có sẵn; chỉ ghi nhận ZIP mới từ bây giờ.");
    EXPECT_EQ(snapshot.state.settings.zipCleanupRule->enabledAt, now);
    EXPECT_TRUE(kivo::testing::exists(dir / "Data/zip-cleanup.json"));

    // Saving again with the same rule keeps its first switch-on time and records no new baseline.
    const Instant firstOn = now;
    // Moves the clock an hour on, so that the first switch-on time differs both from the current
    // time and from the time passed in with the rule. The unchanged rule id and grant id are what
    // make it the same rule.
    now = now + 3600;
    settings.zipCleanupRule = ZipCleanupRule{rule.id, rule.folderGrantID, now};
    snapshot = engine->service<Folders>().updateSettings(settings);
    EXPECT_EQ(snapshot.state.settings.zipCleanupRule->enabledAt, firstOn);

    settings.zipCleanupRule.reset();
    snapshot = engine->service<Folders>().updateSettings(settings);
    EXPECT_EQ(snapshot.zipCleanupStatus, "Đã tắt dọn ZIP tự động.");
    EXPECT_TRUE(kivo::testing::exists(dir / "Data/zip-cleanup.json")) << "the ledger stays on disk";
}

TEST_F(EngineScanTest, SettingsRefusals) {
    auto engine = makeEngine();
    Settings settings = engine->state().settings;
    // Equal values are the boundary case: the lower threshold must be strictly below the upper
    // one, so 80 and 80 are refused.
    settings.thresholds = Thresholds{80, 80};
    try {
        engine->service<Folders>().updateSettings(settings);
        // Reached only when the call returns without throwing, so a missing refusal fails the
        // test.
        FAIL();
    } catch (const KivoError& error) {
        EXPECT_EQ(error.message(), "Ngưỡng cần xác nhận phải thấp hơn ngưỡng sẵn sàng, trong khoảng 1–100.");
    }
    // A refused update leaves the stored settings as they were, here still the defaults.
    EXPECT_EQ(engine->state().settings.thresholds, Thresholds{});

    const FolderGrant homeGrant = grantFor(home, FolderGrant::Role::projectHome);
    engine->service<Folders>().addGrant(homeGrant);
    // Two ways for a rule to name an unusable folder: a grant that exists but is a project home,
    // and an id that belongs to no grant. Both get the same message.
    for (const Uuid& grantID : {homeGrant.id, newUuid()}) {
        // Starts from the engine's settings on each pass, because the local settings above still
        // hold the refused thresholds and would fail for that reason instead.
        Settings zip = engine->state().settings;
        zip.zipCleanupRule = ZipCleanupRule{newUuid(), grantID, Instant{0}};
        try {
            engine->service<Folders>().updateSettings(zip);
            FAIL();
        } catch (const KivoError& error) {
            EXPECT_EQ(error.message(), "Chọn và cấp quyền lại cho thư mục Downloads trước khi dọn ZIP.");
        }
        EXPECT_FALSE(engine->state().settings.zipCleanupRule);
    }
}

TEST_F(EngineScanTest, AFailedSettingsSaveKeepsThePreviousZipStatusAndLedger) {
    auto engine = makeEngine();
    const FolderGrant watch = grantFor(inbox, FolderGrant::Role::watch);
    engine->service<Folders>().addGrant(watch);
    // A folder in place of the state document makes its save fail after the ledger was written.
    const Snapshot before = engine->snapshot();
    Settings settings = engine->state().settings;
    settings.zipCleanupRule = ZipCleanupRule{newUuid(), watch.id, Instant{0}};
    // The file saved by addGrant has to go first, since a folder cannot be created under a name
    // that is taken.
    std::filesystem::remove((dir / "Data/state.json").nativeBytes());
    makeFolder(dir / "Data/state.json");
    EXPECT_ANY_THROW(engine->service<Folders>().updateSettings(settings));
    const Snapshot after = engine->snapshot();
    EXPECT_EQ(after.zipCleanupStatus, before.zipCleanupStatus);
    EXPECT_FALSE(after.state.settings.zipCleanupRule);
}

// Files of one watched folder that share a name and were saved within ten minutes of each other
// vouch for each other's project; files elsewhere or at another time do not.
TEST_F(EngineScanTest, NeighboursAreFilesOfTheSameFolderSavedCloseInTime) {
    using kivo::testing::setModificationTime;
    const FilePath other = dir / "Downloads";
    makeFolder(home / "Poster");
    // Two hours before the engine's clock, so even the file saved an hour later lies in the past.
    // It is also an exact multiple of 600 seconds, so a and b share a ten-minute bucket and c at
    // 650 falls into the next.
    const double t = now.unixSeconds() - 7200;
    // The limit is 600 seconds. From a to b is 60 and from b to c is 590, both within it; from a
    // to c is 650, which is outside.
    const struct {
        FilePath path;
        double modified;
    } files[] = {
        {inbox / "Poster a.psd", t},
        {inbox / "Poster b.psd", t + 60},
        {inbox / "Poster c.psd", t + 650},        // in the next ten-minute bucket, within ten minutes of b only
        {inbox / "Poster late.psd", t + 3600},    // an hour later
        {other / "Poster elsewhere.psd", t + 30}, // another watched folder
    };
    for (const auto& file : files) {
        writeFile(file.path, "x");
        // Set after writing, because writing a file stamps it with the real current time.
        setModificationTime(file.path, file.modified);
    }
    auto engine = makeEngine();
    engine->service<Folders>().addGrant(grantFor(inbox, FolderGrant::Role::watch));
    engine->service<Folders>().addGrant(grantFor(other, FolderGrant::Role::watch));
    // The home comes last, so this snapshot classifies the files with the Poster project already
    // registered.
    const Snapshot snapshot = engine->service<Folders>().addGrant(grantFor(home, FolderGrant::Role::projectHome));

    // Returns the points of the neighbour signal. -1 means no project was predicted and 0 means a
    // prediction without that signal, so an expected 0 also proves that the file was matched to a
    // project.
    const auto relatedPoints = [&](const QString& name) -> std::int64_t {
        const auto found = std::find_if(snapshot.files.begin(), snapshot.files.end(),
                                        [&](const Classification& c) { return c.file.filename() == name; });
        // ASSERT macros return void and cannot be used in a lambda with a result, so a missing
        // file is recorded here and the next line avoids dereferencing the end iterator.
        EXPECT_NE(found, snapshot.files.end()) << name.toStdString();
        const auto prediction = found == snapshot.files.end() ? std::nullopt : found->prediction();
        if (!prediction) return -1;
        for (const Signal& signal : prediction->signals) {
            // The signal is found by its exact text, so rewording the reason turns the result into
            // 0.
            if (signal.reason == "Related files in export window") return signal.points;
        }
        return 0;
    };
    // Each neighbour is worth 9 points here, so b, with one on either side, gets 18.
    EXPECT_EQ(relatedPoints("Poster a.psd"), 9) << "b only: c is more than ten minutes away";
    EXPECT_EQ(relatedPoints("Poster b.psd"), 18) << "a and c";
    EXPECT_EQ(relatedPoints("Poster c.psd"), 9);
    EXPECT_EQ(relatedPoints("Poster late.psd"), 0);
    EXPECT_EQ(relatedPoints("Poster elsewhere.psd"), 0);
}

// The classifications of a scan over a large, varied set of waiting files (bursts that fill the
// neighbour lists, ignored and assigned files, learned evidence), as the engine has always given them.
TEST_F(EngineScanTest, AVariedScanClassifiesAsItAlwaysHas) {
    using kivo::testing::ClassificationDigest;
    using kivo::testing::setModificationTime;
    using kivo::testing::VariedWorkload;
    const VariedWorkload workload = VariedWorkload::make();
    now = VariedWorkload::now;
    // Maps a generated record to a real path: a folder named after its source folder, inside the
    // temporary directory. Those names must agree with the Inbox0, Inbox1 and so on granted below,
    // or the scan would not find the files.
    const auto onDisk = [&](const FileRecord& file) {
        return dir / (file.sourceFolder.name() + u'/' + file.filename());
    };
    // Leaves out the workload's last file, which is why the expected counts below subtract one.
    // Writing the bound as i + 1 also avoids unsigned wraparound if the list were empty.
    for (std::size_t i = 0; i + 1 < workload.files.size(); ++i) {
        writeFile(onDisk(workload.files[i]), "x");
        setModificationTime(onDisk(workload.files[i]), workload.files[i].identity.modified.unixSeconds());
    }
    auto engine = makeEngine();
    for (int inbox = 0; inbox < VariedWorkload::inboxes; ++inbox) {
        engine->service<Folders>().addGrant(
            grantFor(dir / (u"Inbox"_qs + QString::number(inbox)), FolderGrant::Role::watch));
    }
    // Projects and learned evidence are committed directly instead of being discovered from a home
    // folder, so they are the workload's own.
    AppState state = engine->state();
    state.projects = workload.projects;
    state.learning = workload.learning;
    engine->commit(state);
    // This first scan supplies the fingerprints of the files as they exist on disk. Assignments
    // and ignored entries are keyed by fingerprint, so they can be filled in only afterwards.
    const Snapshot first = engine->service<Folders>().scan();
    ASSERT_EQ(std::size_t(first.files.size()), workload.files.size() - 1);

    QHash<QString, std::size_t> byPath;
    // Leads from a scanned file back to its workload index; a scanned file's id is its path.
    for (std::size_t i = 0; i + 1 < workload.files.size(); ++i) byPath.insert(onDisk(workload.files[i]).path(), i);
    for (const Classification& scanned : first.files) {
        const std::size_t i = byPath.value(scanned.file.id());
        const std::optional<Assignment>& assignment = workload.assignments[i];
        // An assignment is carried over, under the new fingerprint, only if it matched its own
        // workload file. Otherwise the file is ignored when its index is a multiple of 37, such as
        // 0, 37 or 74.
        if (assignment && assignment->fingerprint == workload.files[i].fingerprint()) {
            state.assignments[scanned.file.fingerprint()] = {scanned.file.fingerprint(), assignment->projectID,
                                                             assignment->category};
        } else if (i % 37 == 0) {
            state.ignored.insert(scanned.file.fingerprint());
        }
    }
    engine->commit(state);
    const Snapshot snapshot = engine->service<Folders>().scan();
    // Ignored files drop out of the list, while assigned ones stay in it.
    EXPECT_EQ(std::size_t(snapshot.files.size()), workload.files.size() - 1 - state.ignored.size());
    ClassificationDigest digest;
    for (const Classification& classification : snapshot.files) {
        ASSERT_EQ(classification.candidates.size(), 1u);
        digest.add(classification);
    }
    // One number stands for the whole result, so a mismatch tells that some classification changed
    // but not which one.
    EXPECT_EQ(digest.value, 4795013275454504108u);
}

TEST_F(EngineScanTest, IgnoredFilesKeepTheirPlaceAmongTheWaitingOnes) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"}) {
        writeFile(inbox / name, "x");
    }
    auto engine = makeEngine();
    engine->service<Folders>().addGrant(grantFor(home, FolderGrant::Role::projectHome));
    Snapshot snapshot = engine->service<Folders>().addGrant(grantFor(inbox, FolderGrant::Role::watch));
    const auto names = [](const Snapshot& shown) {
        QStringList result;
        for (const Classification& file : shown.files) result << file.file.filename();
        return result;
    };
    // Has to stop the test on failure, because the next lines index into the list by position.
    ASSERT_EQ(names(snapshot), (QStringList{"a.png", "b.png", "c.png", "d.png", "e.png"}));
    engine->service<Projects>().leaveAlone(snapshot.files[1].file);
    // The result of the first call was not stored, so index 3 still refers to the full list and
    // means d.png. In the shortened list it would have been e.png.
    snapshot = engine->service<Projects>().leaveAlone(snapshot.files[3].file);
    EXPECT_EQ(names(snapshot), (QStringList{"a.png", "c.png", "e.png"}));

    // An unchanged folder keeps the very classifications it had; a changed one is classified anew.
    const Snapshot unchanged = engine->service<Folders>().refreshForAI();
    // Compares addresses, not contents: equal pointers show that both snapshots share one buffer,
    // so nothing was rebuilt.
    EXPECT_EQ(unchanged.files.constData(), snapshot.files.constData());
    writeFile(inbox / "f.png", "x");
    EXPECT_EQ(names(engine->service<Folders>().refreshForAI()), (QStringList{"a.png", "c.png", "e.png", "f.png"}));

    // The ignored files come back where the folder lists them.
    EXPECT_EQ(names(engine->service<Projects>().restoreIgnored()),
              (QStringList{"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"}));
}

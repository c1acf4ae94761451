/*
 * Checks the changes a user makes to projects and to what the engine has learned: editing,
 * creating, assigning files, and ignoring or restoring them. Each test starts with two projects,
 * Poster and Brochure, and one inbox file. It calls the Projects service and compares the answer
 * with the engine's state, and often with state.json read afresh from disk. Together these checks
 * require that an accepted change reaches both memory and disk, and that a refused or failed one
 * leaves the projects as they were.
 */
#include "core/engine/engine_worker.h"

#include "core/base/sys_calls.h"
#include "core/operations/operation_journal.h"
#include "core/persistence/local_store.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::EngineFixture;
using kivo::testing::exists;
using kivo::testing::failure;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::writeFile;

namespace {

class EngineProjectsTest : public EngineFixture {
protected:
    // The folders and the file have to exist before the start, since the engine finds its projects
    // and inbox files then.
    void SetUp() override {
        makeFolder(home / "Poster");
        makeFolder(home / "Brochure");
        writeFile(inbox / "final.psd", "psd");
        startWithFolders();
    }
    // Drops any system call failure a test has set up, so that it cannot strike in the next test.
    void TearDown() override { sys::testing::reset(); }

    // Takes the first file on offer, so it must be called while the inbox file is still offered
    // and not yet ignored.
    FileRecord inboxFile() const { return engine->snapshot().files.front().file; }
    // Reads the document through a store of its own, so the result shows what was written and not
    // what the engine holds in memory.
    AppState onDisk() const {
        return LocalStore<AppState>(data / "state.json", DocumentBounds::state).load(AppState());
    }
};

} // namespace

TEST_F(EngineProjectsTest, SavingKeepsMeaningfulAliasesAndBoundsTheArtwork) {
    Project edited = stored("Poster");
    const Project before = edited;
    edited.name = "Poster Tết";
    // Of these five, Lab Report alone survives the save: the empty text, the single letter, "final
    // copy" and "v2" are dropped.
    edited.aliases = {"", "a", "final copy", "Lab Report", "v2"};
    edited.status = ProjectStatus::dormant;
    edited.folderSkin = "denim";
    edited.customSkinData = QByteArray("skin");
    // This is the largest artwork accepted, 2,097,152 bytes; one byte more is refused further
    // down.
    edited.folderArtwork = QByteArray(2'097'152, 'x');
    // The creation time and the folder are changed here on purpose: the save must keep the stored
    // values of both.
    edited.createdAt = Instant{1};
    edited.destinationFolder = dir / "Elsewhere";

    engine->service<Projects>().saveProject(edited);
    const Project saved = stored("Poster Tết");
    EXPECT_EQ(saved.aliases, QStringList({"Lab Report"}));
    EXPECT_EQ(saved.status, ProjectStatus::dormant);
    EXPECT_EQ(saved.folderSkin, "denim");
    EXPECT_EQ(saved.customSkinData, QByteArray("skin"));
    EXPECT_EQ(saved.folderArtwork->size(), 2'097'152);
    EXPECT_EQ(saved.destinationFolder, before.destinationFolder) << "the folder is never edited here";
    EXPECT_EQ(saved.createdAt, before.createdAt);
    EXPECT_EQ(onDisk().projects, engine->state().projects);

    // Name and alias change along with the oversized artwork, so the comparison below shows that a
    // refusal applies none of the edit.
    Project tooLarge = saved;
    tooLarge.name = "Renamed";
    tooLarge.aliases = {"Other Alias"};
    tooLarge.folderArtwork = QByteArray(2'097'153, 'x');
    EXPECT_EQ(failure([&] { engine->service<Projects>().saveProject(tooLarge); }), "Ảnh đại diện quá lớn.");
    EXPECT_EQ(stored("Poster Tết"), saved);

    Project gone = saved;
    gone.id = newUuid();
    EXPECT_EQ(failure([&] { engine->service<Projects>().saveProject(gone); }), "Dự án không còn khả dụng.");
}

TEST_F(EngineProjectsTest, AFailedSaveChangesNothingInMemory) {
    Project edited = stored("Poster");
    edited.name = "Renamed";
    // A copy taken before the call, so that the comparison is with the old state and not with
    // whatever the engine holds afterwards.
    const AppState before = engine->state();
    // The first rename fails as if the disk were full, which makes the save of the state fail.
    sys::testing::failNth(sys::Call::rename, 1, ENOSPC);
    EXPECT_FALSE(failure([&] { engine->service<Projects>().saveProject(edited); }).isEmpty());
    EXPECT_EQ(engine->state().projects, before.projects);
    EXPECT_EQ(engine->snapshot().state.projects, before.projects);
}

TEST_F(EngineProjectsTest, NewProjectsAreCreatedInTheHomeEvenInADryRun) {
    // Dry run is on from the start here, yet the folders below are really made: the setting does
    // not hold back a new project.
    ASSERT_TRUE(engine->state().settings.dryRun);
    const Snapshot snapshot = engine->service<Projects>().newProject("Lookbook", {"", "LB"});
    EXPECT_TRUE(exists(home / "Lookbook"));
    const Project created = stored("Lookbook");
    EXPECT_EQ(created.destinationFolder, home / "Lookbook");
    // Unlike saveProject, which drops an empty alias, creation stores the list untouched.
    EXPECT_EQ(created.aliases, QStringList({"", "LB"})) << "aliases are kept as given";
    EXPECT_EQ(created.status, ProjectStatus::active);
    EXPECT_EQ(created.createdAt, now);
    EXPECT_EQ(snapshot.state.projects.size(), 3u);
    EXPECT_EQ(onDisk().projects.size(), 3u);

    // Each folder is a journaled creation of one batch, so the history shows the new project.
    EXPECT_EQ(listFolder(home / "Lookbook"), QStringList({"Assets", "Export", "Reference", "Working"}));
    std::vector<FilePath> folders;
    for (const JournalEntry& entry : snapshot.history) {
        EXPECT_EQ(entry.operation.type, OperationType::createDirectory);
        EXPECT_EQ(entry.status, OperationStatus::completed);
        EXPECT_EQ(entry.operation.batchID, snapshot.history.front().operation.batchID);
        folders.push_back(entry.operation.destination);
    }
    // The project folder comes first, because the folders inside it need it to exist. The journal
    // keeps this order of creation, while the listing above is alphabetical.
    EXPECT_EQ(folders, (std::vector<FilePath>{home / "Lookbook", home / "Lookbook/Working", home / "Lookbook/Export",
                                              home / "Lookbook/Assets", home / "Lookbook/Reference"}));
    EXPECT_EQ(OperationJournal(data / "journal.json").document().entries, snapshot.history);

    const QString invalid = "Chọn thư mục dự án và nhập tên hợp lệ.";
    // An invalid name and a folder that already exists get different texts, because the second can
    // be solved by scanning again.
    const std::vector<std::pair<QString, QString>> cases = {
        {".hidden", invalid},
        {"a/b", invalid},
        {QString(256, u'x'), invalid},
        {"", invalid},
        {"Poster", "Thư mục đã tồn tại. Quét lại để cập nhật."},
    };
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(failure([&] { engine->service<Projects>().newProject(name, {}); }), message)
            << name.left(20).toStdString();
    }
    EXPECT_EQ(listFolder(home), QStringList({"Brochure", "Lookbook", "Poster"}));

    // The grant at index 1 is the project home. Without it even a valid name is refused, with the
    // same text as an invalid one.
    engine->service<Folders>().removeGrant(engine->state().grants[1].id);
    EXPECT_EQ(failure([&] { engine->service<Projects>().newProject("Fresh", {}); }), invalid)
        << "no project home granted";
}

TEST_F(EngineProjectsTest, FeedbackAssignsLearnsAndMarksTheProjectActive) {
    const FileRecord file = inboxFile();
    const Project poster = stored("Poster");
    const Project brochure = stored("Brochure");
    engine->service<Projects>().feedback(file, poster.id, Category::working, brochure.id);
    // The second decision is about the same version of the file, so its assignment takes the place
    // of the first. Learning keeps both decisions, hence one assignment and two entries of
    // feedback.
    Snapshot snapshot = engine->service<Projects>().feedback(file, brochure.id, Category::assets, std::nullopt);

    ASSERT_EQ(snapshot.state.assignments.size(), 1u) << "confirming the same version again replaces it";
    const Assignment& assignment = snapshot.state.assignments.at(file.fingerprint());
    EXPECT_EQ(assignment.projectID, brochure.id);
    EXPECT_EQ(assignment.category, Category::assets);
    EXPECT_EQ(snapshot.state.learning.feedback.size(), 2u);
    EXPECT_EQ(stored("Brochure").lastActivity, now);
    EXPECT_EQ(snapshot.files.front().prediction()->projectID, brochure.id);

    Project archived = stored("Poster");
    archived.status = ProjectStatus::archived;
    engine->service<Projects>().saveProject(archived);
    // An archived project and an id that no project has are refused alike.
    for (const Uuid& id : {poster.id, newUuid()}) {
        EXPECT_EQ(failure([&] { engine->service<Projects>().feedback(file, id, Category::working, std::nullopt); }),
                  "Mở lại dự án lưu trữ trước khi gán tệp.");
    }

    // Reversing one decision drops every explicit assignment, not only its own.
    FileRecord other = file;
    // A different size gives another fingerprint, so this counts as another version with an
    // assignment of its own: there are now two assignments and three entries of feedback.
    other.identity.size += 1;
    engine->service<Projects>().feedback(other, brochure.id, Category::working, std::nullopt);
    snapshot = engine->service<Projects>().reverseFeedback(engine->state().learning.feedback.front().id);
    EXPECT_TRUE(snapshot.state.assignments.empty());
    EXPECT_EQ(snapshot.state.learning.feedback.size(), 2u);
    // An id that matches no feedback is accepted without an error.
    EXPECT_TRUE(engine->service<Projects>().reverseFeedback(newUuid()).state.assignments.empty());

    snapshot = engine->service<Projects>().resetLearning();
    EXPECT_EQ(snapshot.state.learning, LearningData());
    EXPECT_EQ(onDisk().learning, LearningData());
}

TEST_F(EngineProjectsTest, IgnoredFilesAndClustersComeBackTogether) {
    const FileRecord file = inboxFile();
    Snapshot snapshot = engine->service<Projects>().leaveAlone(file);
    EXPECT_TRUE(snapshot.files.empty()) << "an ignored version is no longer offered";
    snapshot = engine->service<Projects>().ignoreCluster("poster");
    EXPECT_EQ(snapshot.state.ignoredClusters, std::set<QString>{"poster"});
    // The ignored file is stored by its fingerprint, apart from the ignored cluster names.
    EXPECT_EQ(onDisk().ignored, std::set<QString>{file.fingerprint()});

    snapshot = engine->service<Projects>().restoreIgnored();
    EXPECT_TRUE(snapshot.state.ignored.empty());
    EXPECT_TRUE(snapshot.state.ignoredClusters.empty());
    // The file is offered again in this very answer, without the test asking for a scan.
    EXPECT_EQ(snapshot.files.size(), 1);
}

/*
 * Covers moving scanned files and whole project folders to the Trash, and undoing the last file
 * move. The tests write files, scan so that the engine holds records of them, act through the
 * Projects service, then compare the returned snapshot with what is on disk in the inbox, the
 * project home and the Trash. Records are tied to the version that was scanned, so several tests
 * change a file or a project after reading it and expect a refusal that leaves the files in place.
 * Undo reaches back one step and applies to files, not to projects.
 */
#include "engine_with_trash.h"

#include "core/engine/trash_texts.h"

using namespace kivo;
using kivo::testing::EngineWithTrash;
using kivo::testing::exists;
using kivo::testing::failure;
using kivo::testing::listFolder;
using kivo::testing::readFile;
using kivo::testing::writeFile;

namespace {

class EngineTrashTest : public EngineWithTrash {};

} // namespace

TEST_F(EngineTrashTest, TrashedFilesComeBackLastFirstAndLeaveNoRecord) {
    writeFile(inbox / "first.psd", "1");
    writeFile(inbox / "second.psd", "2");
    engine->service<Folders>().scan();
    ASSERT_TRUE(engine->state().settings.dryRun) << "the Trash acts in a dry run too";

    engine->service<Projects>().trashFile(scanned("first.psd"));
    // Trashed second, so this is the file the single undo below must bring back.
    Snapshot snapshot = engine->service<Projects>().trashFile(scanned("second.psd"));
    EXPECT_EQ(snapshot.messages, QStringList{TrashTexts::fileTrashed("second.psd")});
    EXPECT_TRUE(snapshot.files.empty());
    EXPECT_TRUE(snapshot.canUndoTrash);
    EXPECT_EQ(listFolder(bin / "info"), QStringList({"first.psd.trashinfo", "second.psd.trashinfo"}));

    snapshot = engine->service<Projects>().undoLastTrash();
    EXPECT_EQ(readFile(inbox / "second.psd"), "2");
    EXPECT_FALSE(exists(inbox / "first.psd"));
    EXPECT_EQ(listFolder(bin / "info"), QStringList({"first.psd.trashinfo"}));
    // first.psd is still in the Trash, yet no undo is offered: the engine gives back the latest
    // file and does not step further back.
    EXPECT_FALSE(snapshot.canUndoTrash);
    ASSERT_EQ(snapshot.files.size(), 1);
    EXPECT_EQ(snapshot.files.front().file.filename(), "second.psd") << "the undo rescans";
    EXPECT_EQ(failure([&] { engine->service<Projects>().undoLastTrash(); }), "Không còn tệp để khôi phục.");
}

TEST_F(EngineTrashTest, UndoNeverReplacesAndRefusesAFileChangedInTheTrash) {
    writeFile(inbox / "poster.png", "png");
    engine->service<Folders>().scan();
    engine->service<Projects>().trashFile(scanned("poster.png"));

    // Takes the original name again while the first file sits in the Trash, so restoring would
    // have to overwrite the newcomer.
    writeFile(inbox / "poster.png", "a new download");
    EXPECT_EQ(failure([&] { engine->service<Projects>().undoLastTrash(); }), TrashTexts::originalNameTaken());
    EXPECT_EQ(readFile(inbox / "poster.png"), "a new download");
    EXPECT_EQ(readFile(bin / "files/poster.png"), "png");
    EXPECT_TRUE(engine->snapshot().canUndoTrash) << "the user may retry";

    // Frees the original name, so that the next refusal can only come from the altered content in
    // the Trash.
    std::filesystem::remove((inbox / "poster.png").nativeBytes());
    writeFile(bin / "files/poster.png", "edited in the trash");
    EXPECT_EQ(failure([&] { engine->service<Projects>().undoLastTrash(); }), TrashTexts::trashedFileChanged());
    EXPECT_FALSE(exists(inbox / "poster.png"));
}

TEST_F(EngineTrashTest, OnlyTheScannedVersionInsideAGrantedFolderIsTrashed) {
    writeFile(inbox / "poster.png", "png");
    engine->service<Folders>().scan();
    // The record is taken before the rewrite and so describes the old three-byte file; trashing
    // must compare it with the disk instead of trusting the path.
    const FileRecord file = scanned("poster.png");
    writeFile(inbox / "poster.png", "changed since the scan");
    EXPECT_EQ(failure([&] { engine->service<Projects>().trashFile(file); }), "Tệp đã thay đổi. Làm mới trước khi xóa.");
    EXPECT_TRUE(exists(inbox / "poster.png"));
    EXPECT_FALSE(engine->snapshot().canUndoTrash);
}

TEST_F(EngineTrashTest, AnUndoReloadsTheProjectListingThatWasOpen) {
    writeFile(home / "Poster/brief.pdf", "pdf");
    writeFile(inbox / "poster.png", "png");
    engine->service<Folders>().scan();
    const Project poster = stored("Poster");
    // Opens the project's listing, which the snapshot after the undo must still show.
    engine->service<Studio>().loadInventory(poster.id);
    engine->service<Projects>().trashFile(scanned("poster.png"));
    const Snapshot snapshot = engine->service<Projects>().undoLastTrash();
    EXPECT_EQ(snapshot.inventoryProject, poster.id);
    // The message is the one for loading a listing, with the project's one file counted, which
    // shows that the undo read the inventory again.
    EXPECT_EQ(snapshot.messages, QStringList{"Đã tải 1 tệp dự án. Giữ nguyên nguồn."});
}

TEST_F(EngineTrashTest, AProjectFolderGoesWholeWithItsAssignmentsOnly) {
    writeFile(home / "Poster/Working/a.psd", "a");
    writeFile(inbox / "one.psd", "1");
    writeFile(inbox / "two.psd", "2");
    engine->service<Folders>().scan();
    const Project poster = stored("Poster");
    const Project brochure = stored("Brochure");
    // Each file is assigned to a different project, so the test can tell removing Poster's
    // assignment from clearing them all.
    engine->service<Projects>().feedback(scanned("one.psd"), poster.id, Category::working, std::nullopt);
    engine->service<Projects>().feedback(scanned("two.psd"), brochure.id, Category::working, std::nullopt);
    engine->service<Studio>().loadInventory(brochure.id);

    // Two stale forms of the same project: a known id with another folder, and the right folder
    // with an unknown id. Either mismatch must be refused, so id and folder both have to agree
    // with the stored project.
    Project moved = poster;
    moved.destinationFolder = home / "Elsewhere";
    Project unknown = poster;
    unknown.id = newUuid();
    for (const Project& stale : {moved, unknown}) {
        EXPECT_EQ(failure([&] { engine->service<Projects>().trashProject(stale); }),
                  "Job đã thay đổi. Hãy mở lại danh sách dự án.");
    }

    const Snapshot snapshot = engine->service<Projects>().trashProject(poster);
    EXPECT_EQ(snapshot.messages, QStringList{TrashTexts::projectTrashed("Poster")});
    EXPECT_FALSE(exists(home / "Poster"));
    EXPECT_EQ(readFile(bin / "files/Poster/Working/a.psd"), "a");
    EXPECT_EQ(snapshot.state.projects.size(), 1u);
    // Of the two assignments made above, the one left must belong to Brochure.
    ASSERT_EQ(snapshot.state.assignments.size(), 1u);
    EXPECT_EQ(snapshot.state.assignments.begin()->second.projectID, brochure.id);
    EXPECT_EQ(snapshot.inventoryProject, brochure.id) << "another project's listing stays";
    EXPECT_FALSE(snapshot.canUndoTrash) << "a trashed project is restored from the file manager";
}

TEST_F(EngineTrashTest, NeitherANestedFolderNorAGrantedFolderIsTrashedAsAProject) {
    writeFile(home / "Poster/Sub/x.psd", "x");
    Project nested = Project::make("Sub", home / "Poster/Sub");
    Project root = Project::make("Projects", home);
    // Puts both projects straight into the stored state, so that trashProject finds them there and
    // the refusal concerns where their folders lie.
    restartWith([&](AppState& state) {
        state.projects.push_back(nested);
        state.projects.push_back(root);
    });
    const QString onlyDirect = "Chỉ xóa thư mục job trực tiếp trong thư mục dự án đã cấp quyền; không xóa thư mục gốc.";
    // The nested folder's parent is Poster, not the project home, so it is one level too deep; the
    // other project is the home itself, and trashing it would take every project along.
    EXPECT_EQ(failure([&] { engine->service<Projects>().trashProject(nested); }), onlyDirect);
    EXPECT_EQ(failure([&] { engine->service<Projects>().trashProject(root); }), onlyDirect);
    EXPECT_TRUE(exists(home / "Poster/Sub/x.psd"));
    EXPECT_FALSE(exists(bin)) << "nothing reached the Trash";
    // Poster and Brochure plus the two added here: a refusal must not drop the project from the
    // state either.
    EXPECT_EQ(engine->state().projects.size(), 4u);
}

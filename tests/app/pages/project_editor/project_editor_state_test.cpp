/*
 * Drives the project editor's state object through loading, editing, importing pictures and
 * saving, against a scripted engine and fake folder metadata. The fixture publishes a project to
 * the view model and opens an editor holding its own copy, so edits reach the engine only on save.
 * Imports are queued as jobs: a test runs the job, then processes events so that the result
 * arrives in the editor. Table tests without the fixture cover the static rules for aliases,
 * colours and symbols.
 */
#include "app/pages/project_editor/project_editor_state.h"

#include "app/view_model/view_model_harness.h"
#include "render/icon_names.h"
#include "support/engine_fixture.h"
#include "support/fake_folder_metadata.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

// The buffer writes straight into the byte array and must be open before the image is saved to it.
// Tests tell pictures apart by size or by their single colour.
QByteArray pngOf(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// Folder metadata that notes how many engine calls had been made when an icon was set.
struct OrderedMetadata : FakeFolderMetadata {
    // Must be set before any icon is written, since calling an empty std::function throws. SetUp
    // points it at the script's call list.
    std::function<size_t()> engineCalls;
    std::vector<size_t> iconsAfterCalls;
    bool setCustomIcon(const FilePath& folder, const QByteArray& png) override {
        // Noted before the base class runs, so an attempt that is then refused is counted as well.
        iconsAfterCalls.push_back(engineCalls());
        return FakeFolderMetadata::setCustomIcon(folder, png);
    }
};

// An editor over a view model whose state grants the project home, holding one project folder in it;
// imports run when the test says.
class ProjectEditorTest : public ViewModelTest {
protected:
    // The metadata is put in place before started() makes the view model, so that the editors'
    // folder writes land in it. The sticker is there to show that a save keeps fields the editor
    // never touches.
    void SetUp() override {
        metadata->engineCalls = [this] { return script->calls.size(); };
        folderMetadata = metadata;
        viewModel = started();
        project.folderStickers = std::vector<FolderStickerItem>{FolderStickerItem{}};
        project.folderStickers->front().emoji = QStringLiteral("🐱");
        makeFolder(project.destinationFolder);
    }

    // Changes to the fixture's project stay unseen by the view model until this runs, so tests
    // edit the project first and publish or open afterwards.
    void publish() {
        Snapshot snapshot;
        snapshot.state.grants = {grant};
        snapshot.state.projects = {project};
        viewModel->apply(snapshot);
    }

    // Publishes again on each call, so a test can alter the project and reopen. The job runner
    // replaces the worker thread and has to be set before the first import. The load is checked
    // with EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<ProjectEditorState> open() {
        publish();
        auto editor = std::make_unique<ProjectEditorState>();
        editor->setViewModel(viewModel.get());
        editor->setProjectId(uuidText(project.id));
        editor->setJobRunner([this](std::function<void()> job) { jobs.push_back(std::move(job)); });
        EXPECT_TRUE(editor->load());
        return editor;
    }

    // The project the last saveProject call handed to the engine.
    Project saved() const {
        // Walks backwards to find the latest save. The index is compared before it is decremented,
        // so three calls are visited as 2, 1, 0 and the unsigned value never wraps inside the
        // body.
        for (size_t call = script->calls.size(); call-- > 0;) {
            if (script->calls[call].method() == "saveProject") return script->arguments<Project>(call);
        }
        ADD_FAILURE() << "no project was saved";
        return {};
    }

    std::shared_ptr<OrderedMetadata> metadata = std::make_shared<OrderedMetadata>();
    std::unique_ptr<KivoViewModel> viewModel;
    // The grant and the project are initialised from this path, and members initialise in
    // declaration order, so it must stay above them.
    FilePath home = temp / QStringLiteral("Projects");
    FolderGrant grant = grantFor(home, FolderGrant::Role::projectHome);
    Project project = Project::make(QStringLiteral("Alpha"), home / QStringLiteral("Alpha"),
                                    {QStringLiteral("alpha"), QStringLiteral("beta")});
    // Holds jobs in the order the imports started and never drops one that has run, so jobs[1] is
    // the second import of the test even after jobs[0] is done.
    std::vector<std::function<void()>> jobs;
};

// Each comma separates two pieces and empty pieces are kept, so ",," gives three empty aliases and
// an empty text gives one. A line break is not trimmed: "alpha\n" keeps its own.
TEST(ProjectEditorRules, AliasesSplitAtEveryCommaTrimmingOnlySpacesAndTabs) {
    const struct {
        QString text;
        QStringList aliases;
    } cases[] = {
        {" alpha , beta ,", {"alpha", "beta", ""}}, {"", {""}},           {"\talpha\t,  beta", {"alpha", "beta"}},
        {"alpha\n, beta", {"alpha\n", "beta"}},     {",,", {"", "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectEditorState::splitAliases(c.text), c.aliases) << c.text.toStdString();
    }
}

// Each channel is scaled to 255, rounded and written as two digits. For example 0.5 gives 127.5,
// which rounds to 128 or 80, while 0.998 gives 254.49, which stays at 254 or FE. Values beyond the
// range stop at 00 or FF.
TEST(ProjectEditorRules, ACustomColourIsRoundedAndClampedIntoSixHexadecimalDigits) {
    const struct {
        const char* what;
        QColor color;
        std::optional<QString> value;
    } cases[] = {
        {"whole channels", QColor(255, 128, 0), "#FF8000"},
        {"a half rounds up", QColor::fromRgbF(1, 0.5f, 0), "#FF8000"},
        {"just under a half rounds down", QColor::fromRgbF(0.0019f, 0.998f, 0.0021f), "#00FE01"},
        {"outside sRGB is clamped", QColor::fromRgbF(1.2f, -0.1f, 0.25f), "#FF0040"},
        {"another colour model is converted", QColor::fromHsv(240, 255, 255), "#0000FF"},
        {"an invalid colour", QColor(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectEditorState::colorValue(c.color), c.value) << c.what;
    }
}

TEST(ProjectEditorRules, EachCategoryHasItsOwnListAndAnUnknownTitleTheFirst) {
    const QStringList titles = ProjectEditorState::categoryTitles();
    ASSERT_EQ(titles, (QStringList{"Tất cả", "Huy hiệu", "Sáng tạo", "Media", "Công việc"}));
    // In the order of the titles above. The first list is a selection of its own, not the sum of
    // the others, which would come to 40 before removing duplicates.
    const int counts[] = {30, 12, 8, 9, 11};
    for (qsizetype i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(ProjectEditorState::symbolsOf(titles[i]).size(), counts[i]) << titles[i].toStdString();
    }
    EXPECT_FALSE(ProjectEditorState::symbolsOf("Tất cả").contains("scissors")) << "not the union";
    EXPECT_EQ(ProjectEditorState::symbolsOf("Đồ ăn"), ProjectEditorState::symbolsOf("Tất cả"));
    EXPECT_EQ(ProjectEditorState::swatchNames(), (QStringList{"mint", "sky", "violet", "peach", "pink", "green"}));
}

TEST_F(ProjectEditorTest, OpensWithTheAliasesJoinedAndTheTagsColourOnlyWhenThereIsNone) {
    // Set before opening, because the editor looks the folder's tag up while loading.
    metadata->folders[project.destinationFolder].label = 2; // green
    auto editor = open();
    EXPECT_EQ(editor->aliases(), "alpha, beta");
    EXPECT_TRUE(editor->hasDetectedTag());
    EXPECT_EQ(editor->detectedTagName(), "Xanh lá (Green)");
    EXPECT_EQ(editor->folderColor(), "mint");
    EXPECT_EQ(editor->selectedSwatch(), "mint");
    EXPECT_FALSE(viewModel->project(project.id)->folderColor) << "only the copy takes the colour";

    // The tag is still on the folder, but a colour stored in the project wins over it. The
    // detected colour then replaces a choice only when it is asked for.
    project.folderColor = QStringLiteral("violet");
    editor = open();
    EXPECT_EQ(editor->folderColor(), "violet");
    editor->chooseSwatch("pink");
    editor->takeDetectedColor();
    EXPECT_EQ(editor->folderColor(), "mint");
}

// An empty colour and a custom one both lack a swatch name, yet only the empty one is shown as
// sky. The custom channels 18, 171 and 52 are 12, AB and 34 in hexadecimal.
TEST_F(ProjectEditorTest, TheSwatchesShowNoColourAsSkyAndACustomColourAsNone) {
    auto editor = open();
    EXPECT_FALSE(editor->hasDetectedTag());
    EXPECT_EQ(editor->folderColor(), "");
    EXPECT_EQ(editor->selectedSwatch(), "sky");
    editor->chooseCustomColor(QColor(18, 171, 52));
    EXPECT_EQ(editor->folderColor(), "#12AB34");
    EXPECT_EQ(editor->selectedSwatch(), "");
    editor->chooseCustomColor(QColor());
    EXPECT_EQ(editor->folderColor(), "#12AB34") << "an unconvertible colour leaves the copy";
}

TEST_F(ProjectEditorTest, ASymbolTakesThePictureOffAndRemovingThePictureShowsTheSymbolAgain) {
    project.folderSymbol = QStringLiteral("star.fill");
    project.folderArtwork = pngOf(4, 4, Qt::red);
    project.folderArtworkFull = true;
    auto editor = open();
    EXPECT_EQ(editor->selectedSymbol(), "") << "no tile while a picture is set";

    editor->chooseSymbol("heart.fill");
    EXPECT_FALSE(editor->hasArtwork());
    EXPECT_TRUE(editor->artworkFull()) << "the style stays";
    EXPECT_EQ(editor->selectedSymbol(), "heart.fill");

    // Queuing the import changes no picture yet. The job does the work and its result is posted
    // back, so both the job and the event loop must run before the checks.
    editor->importBytes(pngOf(8, 8, Qt::blue));
    ASSERT_EQ(jobs.size(), 1u);
    jobs[0]();
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->hasArtwork());
    // Switched off first so that the second import has something to turn on again; otherwise the
    // flag could simply be left over from the first.
    editor->setArtworkFull(false);
    editor->importBytes(pngOf(8, 8, Qt::green));
    jobs[1]();
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->artworkFull()) << "an import always fills the whole icon";

    editor->removeArtwork();
    EXPECT_FALSE(editor->hasArtwork());
    EXPECT_FALSE(editor->artworkFull());
    // The symbol was kept underneath both imports and comes back without being chosen again.
    EXPECT_EQ(editor->selectedSymbol(), "heart.fill");
}

// Neither starting another import nor removing the picture clears the message; only the success at
// the end does.
TEST_F(ProjectEditorTest, APictureErrorStaysUntilAnImportSucceeds) {
    auto editor = open();
    editor->importBytes("no picture");
    jobs.back()();
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->artworkError(), ArtworkImporter::unreadableData);
    EXPECT_FALSE(editor->hasArtwork());

    editor->importBytes(pngOf(8, 8, Qt::blue)); // started, not finished
    editor->removeArtwork();
    EXPECT_EQ(editor->artworkError(), ArtworkImporter::unreadableData);

    // The removal did not cancel the import already under way, so its picture still arrives.
    jobs.back()();
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->artworkError(), "");
    EXPECT_TRUE(editor->hasArtwork());
}

// While an import runs the editor says so with the file's name, for the sheet to wait on; its
// refusal names the file, which a refusal of dropped bytes cannot.
TEST_F(ProjectEditorTest, AnImportLoadsUnderItsFileNameAndARefusalNamesIt) {
    const FilePath notes = temp / QStringLiteral("ghi chú.txt");
    writeFile(notes, "not a picture at all");
    const FilePath fifo = temp / QStringLiteral("luồng.png");
    // Opening a FIFO for reading in the ordinary way blocks until a writer appears, and none ever
    // does here. The import must therefore refuse it without waiting, or the test would hang.
    ASSERT_EQ(::mkfifo(fifo.nativeBytes().c_str(), 0600), 0);
    const FilePath logo = temp / QStringLiteral("logo.png");
    writeFile(logo, pngOf(8, 8, Qt::red));
    struct Case {
        const char* name;
        std::function<void(ProjectEditorState&)> import;
        QString loadingName;
        QString error;
    };
    const Case cases[] = {
        {"a text file", [&](ProjectEditorState& e) { e.importFile(QUrl::fromLocalFile(notes.path())); }, "ghi chú.txt",
         "“ghi chú.txt”: " + ArtworkImporter::noImage},
        {"a FIFO, refused without waiting on it",
         [&](ProjectEditorState& e) { e.importFile(QUrl::fromLocalFile(fifo.path())); }, "luồng.png",
         "“luồng.png”: " + ArtworkImporter::cannotOpen},
        {"a file gone", [&](ProjectEditorState& e) { e.importFile(QUrl::fromLocalFile((temp / "gone.png").path())); },
         "gone.png", "“gone.png”: " + ArtworkImporter::cannotOpen},
        {"dropped bytes", [](ProjectEditorState& e) { e.importBytes("no picture"); }, "",
         ArtworkImporter::unreadableData},
        {"a picture", [&](ProjectEditorState& e) { e.importFile(QUrl::fromLocalFile(logo.path())); }, "logo.png", ""},
    };
    // One editor serves all the rows, so each result has to replace the error of the row before.
    // The picture comes last to show that the error is cleared.
    auto editor = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.import(*editor);
        // Loading is already true before the job runs. It is a flag of its own, since dropped
        // bytes load under an empty name.
        EXPECT_TRUE(editor->artworkLoading());
        EXPECT_EQ(editor->artworkLoadingName(), c.loadingName);
        jobs.back()();
        QCoreApplication::processEvents();
        EXPECT_FALSE(editor->artworkLoading());
        EXPECT_EQ(editor->artworkError(), c.error);
    }
    EXPECT_TRUE(editor->hasArtwork());

    // Opening the sheet again ends a wait for an import the new copy will never take.
    editor->importFile(QUrl::fromLocalFile(logo.path()));
    // The queued job is deliberately never run, so only the load itself can have ended the wait.
    ASSERT_TRUE(editor->load());
    EXPECT_FALSE(editor->artworkLoading());
}

// Blue was started last and is applied first. Red then finishes late and must be dropped, or the
// older picture would overwrite the newer one.
TEST_F(ProjectEditorTest, OnlyTheImportStartedLastMayApply) {
    auto editor = open();
    editor->importBytes(pngOf(8, 8, Qt::red));
    editor->importBytes(pngOf(8, 8, Qt::blue));
    jobs[1]();
    QCoreApplication::processEvents();
    jobs[0](); // the older one finishes last
    QCoreApplication::processEvents();
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(editor->artwork()));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ProjectEditorTest, AnImportFinishingAfterItsEditorClosedTouchesNothing) {
    auto editor = open();
    editor->importBytes(pngOf(8, 8, Qt::red));
    // One import succeeds and one is refused, so both ways back to the editor are tried after it
    // is gone.
    editor->importBytes("no picture");
    editor.reset();
    for (auto& job : jobs) job();
    QCoreApplication::processEvents(); // a write into the freed editor would show under the sanitizers
    EXPECT_EQ(viewModel->project(project.id), project);
}

TEST_F(ProjectEditorTest, ImportsRunOnAWorkerAndComeBackOnTheMainThread) {
    publish();
    // Built by hand instead of with open(), which would install the queue. Without a job runner
    // the import goes to a real worker.
    ProjectEditorState editor;
    editor.setViewModel(viewModel.get());
    editor.setProjectId(uuidText(project.id));
    ASSERT_TRUE(editor.load());
    editor.importBytes(pngOf(600, 300, Qt::red));
    // Spins the event loop while waiting, which lets the worker's result be delivered on this
    // thread. It returns as soon as the picture is there, so the long limit costs nothing in a
    // normal run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasArtwork(); }, 20000));
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(editor.artwork()));
    // The longer side is brought down to 512 and the shape is kept: 600 by 300 becomes 512 by 256.
    EXPECT_EQ(picture.size(), QSize(512, 256));
}

TEST_F(ProjectEditorTest, SavingRestylesTheFolderFirstThenHandsOverTheWholeCopy) {
    auto editor = open();
    editor->setName("Alpha 2");
    editor->setAliases(" alpha , beta ,");
    editor->chooseSwatch("violet");
    editor->chooseSymbol("star.fill");
    editor->setStatus("dormant");
    ASSERT_TRUE(editor->save());

    // A single entry of 0 says two things: the icon was written exactly once, and no engine call
    // had been made by then.
    ASSERT_EQ(metadata->iconsAfterCalls, std::vector<size_t>{0}) << "the icon is written before the engine saves";
    ASSERT_EQ(script->methods(), QStringList{"saveProject"});
    Project expected = project;
    expected.name = "Alpha 2";
    // The comma at the end of the typed text leaves an empty alias, which is handed over as it is.
    expected.aliases = {"alpha", "beta", ""};
    expected.folderColor = "violet";
    expected.folderSymbol = "star.fill";
    expected.status = ProjectStatus::dormant;
    EXPECT_EQ(saved(), expected) << "the stickers and every other field survive";
    EXPECT_EQ(metadata->labelWrites.back().label, 3) << "violet's label";
}

// Syncing is on unless switched off, as the save in the test before shows by writing an icon
// without asking for it.
TEST_F(ProjectEditorTest, SavingWithoutSyncingTouchesNoFolder) {
    auto editor = open();
    editor->setSyncToFolder(false);
    ASSERT_TRUE(editor->save());
    EXPECT_TRUE(metadata->calls.empty());
    EXPECT_EQ(script->methods(), QStringList{"saveProject"});
}

TEST_F(ProjectEditorTest, SaveNeedsANameAndNoOtherAction) {
    auto editor = open();
    editor->setName("");
    EXPECT_FALSE(editor->canSave());
    EXPECT_FALSE(editor->save());
    // Only an empty name blocks the save; a single space is enough to allow it.
    editor->setName(" ");
    EXPECT_TRUE(editor->canSave());

    // Keeps the view model busy with a call that waits for its answer. The refused saves never
    // reached the script, so this call is number 0 when it is answered below.
    viewModel->runner().perform(script->pendingCall());
    EXPECT_FALSE(editor->canSave()) << "the view model would drop the save";
    EXPECT_FALSE(editor->save());
    script->answer(0, Snapshot{});
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->canSave());
}

// Applying uses the peach just chosen, although the stored project has no colour. Resetting
// removes the icon and writes label 0.
TEST_F(ProjectEditorTest, TheImmediateButtonsActOnTheUnsavedCopy) {
    auto editor = open();
    editor->chooseSwatch("peach");
    editor->applyToFolderNow();
    EXPECT_EQ(editor->syncFeedback(), QStringLiteral("✓ Đã đổi màu folder trong trình quản lý tệp thành công!"));
    EXPECT_EQ(metadata->icons.count(project.destinationFolder), 1u);
    EXPECT_EQ(metadata->labelWrites.back().label, 5) << "peach's label";
    editor->resetFolderNow();
    EXPECT_EQ(editor->syncFeedback(), QStringLiteral("✓ Đã khôi phục icon gốc trong trình quản lý tệp."));
    EXPECT_EQ(metadata->icons.count(project.destinationFolder), 0u);
    EXPECT_EQ(metadata->labelWrites.back().label, 0);
    EXPECT_TRUE(script->calls.empty()) << "nothing is saved";
}

// Done is said only when the icon and the label both were: a folder that refuses its label (immutable,
// on a read-only mount) while the desktop keeps its icon reads as half done, and so does a label
// written on a desktop that shows no folder icons of their own.
TEST_F(ProjectEditorTest, TheImmediateButtonsSayWhatWasNotDone) {
    // A failed restore of the icon gives the same short message whatever happened to the label.
    // When restyling, a desktop without folder icons gets its own message only if the label was
    // written.
    const struct {
        const char* name;
        bool refuseIcons;
        bool refuseLabels;
        QString restyled;
        QString restored;
        bool iconsSupported = true;
    } cases[] = {
        {"the label refused", false, true,
         "⚠️ Đã đổi icon folder nhưng không ghi được nhãn màu lên thư mục "
         "(thư mục chỉ cho đọc, bị khóa hoặc ổ đĩa không hỗ trợ nhãn).",
         "⚠️ Đã khôi phục icon gốc nhưng không gỡ được nhãn màu khỏi thư mục "
         "(thư mục chỉ cho đọc, bị khóa hoặc ổ đĩa không hỗ trợ nhãn)."},
        {"the icon refused", true, false, "⚠️ Không thể đổi màu folder trong trình quản lý tệp.",
         "⚠️ Không thể khôi phục."},
        {"both refused", true, true, "⚠️ Không thể đổi màu folder trong trình quản lý tệp.",
         "⚠️ Không thể khôi phục."},
        {"no folder icons on this desktop", true, false,
         "⚠️ Đã ghi nhãn màu lên thư mục, nhưng trình quản lý tệp "
         "trên máy này không hỗ trợ icon thư mục riêng.",
         "⚠️ Không thể khôi phục.", false},
        {"no folder icons, and the label refused", true, true,
         "⚠️ Không thể đổi màu folder trong trình quản lý tệp.", "⚠️ Không thể khôi phục.",
         false},
    };
    for (const auto& check : cases) {
        auto editor = open();
        // The metadata is shared by all the rows, so each row sets all three switches and none
        // carries over from the row before.
        metadata->refuseIcons = check.refuseIcons;
        metadata->refuseWrites = check.refuseLabels;
        metadata->iconsSupported = check.iconsSupported;
        editor->applyToFolderNow();
        EXPECT_EQ(editor->syncFeedback(), check.restyled) << check.name;
        editor->resetFolderNow();
        EXPECT_EQ(editor->syncFeedback(), check.restored) << check.name;
    }
}

TEST_F(ProjectEditorTest, AProjectGoneFromTheStateIsNotLoaded) {
    publish();
    // Made directly because open() expects the load to succeed. With no copy loaded, saving must
    // refuse as well.
    ProjectEditorState editor;
    editor.setViewModel(viewModel.get());
    editor.setProjectId(uuidText(newUuid()));
    EXPECT_FALSE(editor.load());
    EXPECT_FALSE(editor.loaded());
    EXPECT_FALSE(editor.save());
}

} // namespace

namespace {

TEST(ProjectEditorRules, EveryOfferedSymbolHasItsOwnIcon) {
    // The folder icons draw these too: a symbol left to the nearest-parent fallback would change
    // shape between the tile the user picked and the folder.
    for (const QString& category : ProjectEditorState::categoryTitles()) {
        // Every category is walked because the first does not contain all the others' symbols.
        // EXPECT lets one run report each symbol that lacks an icon.
        for (const QString& symbol : ProjectEditorState::symbolsOf(category)) {
            EXPECT_TRUE(iconSymbolTable().contains(symbol)) << symbol.toStdString();
        }
    }
}

} // namespace

/*
 * Drives a StudioPage and its parts (files, naming, inspector, rule set, collections) against a
 * real view model whose engine is a script. An action on the page leads to a recorded engine call,
 * the test answers or refuses that call by its index, and processing the event queue brings the
 * result back to the page. The fixture's snapshot stands for the last published state: answering
 * an inventory request updates it, so a later publication starts from what the page already has. A
 * page is given its view model first and then appears, which is when it takes up the stored
 * session and begins to react.
 */
#include "app/pages/studio/studio_page.h"

#include "../../view_model/view_model_harness.h"

#include "core/studio/folder_naming.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

// A file of `folder` written `hoursAgo` before the test's clock, `megabytes` long.
FileRecord fileHoursOld(const QString& path, double hoursAgo = 1, std::uint64_t megabytes = 1) {
    const FilePath url = FilePath::absolute(path);
    // Counts up across calls, so each record gets an inode of its own, even when the same path is
    // built twice. Two results of lumenFiles() therefore agree in paths and sizes but not in file
    // identities.
    static std::uint64_t inode = 100;
    // Instants are counted in seconds, so hours are multiplied by 3600. A larger number of hours
    // means an older file, which the page lists further down.
    const Instant modified = localTime(2024, 5, 10, 12, 0) - hoursAgo * 3600;
    return FileRecord{url, url.parent(), FileIdentity{1, ++inode, megabytes << 20, modified}, std::nullopt,
                      std::nullopt};
}

// Only the file is filled in and the rest keeps its defaults, which is enough for the file to
// count as waiting to be sorted.
Classification unsorted(const FileRecord& file) {
    Classification classification;
    classification.file = file;
    return classification;
}

// Order is kept, so comparing the result with a list checks the sorting as well as the content.
std::vector<QString> idsOf(const std::vector<FileRecord>& records) {
    std::vector<QString> list;
    for (const FileRecord& record : records) list.push_back(record.id());
    return list;
}

} // namespace

class StudioPageTest : public ViewModelTest {
protected:
    void SetUp() override {
        viewModel = started();
        // The first alias is the one the naming fields take as the job: "LM" and not "Lumen". The
        // second shows that further aliases are left out.
        lumen.aliases = QStringList{"LM", "Lumen Co"};
        lumen.folderColor = QStringLiteral("peach");
        snapshot.state.projects = {lumen, orbit};
        // The older file comes first in the snapshot, so a page that sorts by newest shows the two
        // in the opposite order.
        snapshot.files = {unsorted(fileHoursOld("/in/a.png", 2)), unsorted(fileHoursOld("/in/b.pdf", 1))};
        viewModel->apply(snapshot);
    }

    // A page as the studio shows it: made, given the view model, then come on screen.
    std::unique_ptr<StudioPage> shown() {
        // The order matters: appear() restores the session from the view model and picks the first
        // preview, so the view model has to be set by then.
        auto made = std::make_unique<StudioPage>();
        made->setViewModel(viewModel.get());
        made->appear();
        return made;
    }

    // Answers the last inventory request with `files` of `project`.
    void answerInventory(const Project& project, std::vector<FileRecord> files) {
        const QStringList methods = script->methods();
        // The list of method names runs parallel to the list of calls, so an index found here is
        // also the index to answer. Taking the last one skips requests that were answered earlier
        // in the test.
        const qsizetype call = methods.lastIndexOf(QStringLiteral("loadInventory"));
        // A failed assertion leaves only this helper, not the test that called it, but it keeps an
        // index of -1 from being used as a call number.
        ASSERT_GE(call, 0) << "no inventory was asked for";
        Snapshot answer = snapshot;
        answer.inventory = std::move(files);
        answer.inventoryProject = project.id;
        script->answer(size_t(call), answer);
        // The answer reaches the view model through the event queue, so without this the page
        // would still show the state from before.
        QCoreApplication::processEvents();
        // Kept so that a test can publish the same state again, or change one detail of it, and
        // know exactly how it differs from what the page has seen.
        snapshot = answer;
    }

    int inventoryRequests() const { return int(script->methods().count(QStringLiteral("loadInventory"))); }

    // Lumen's folder with files in the folder itself, in Export and in Export/Print.
    std::vector<FileRecord> lumenFiles() {
        // Listed from newest to oldest, the order the page shows them in. Tests count on the
        // positions: brief.txt is at index 1, cover.png at index 2, and the file numbered 12 is
        // last.
        return {fileHoursOld("/p/Lumen/Export/Print/poster.pdf", 1), fileHoursOld("/p/Lumen/brief.txt", 2),
                fileHoursOld("/p/Lumen/Export/cover.png", 3), fileHoursOld("/p/Lumen/Export/LM-General-Post12.png", 4)};
    }

    std::unique_ptr<KivoViewModel> viewModel;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Project orbit = Project::make("Orbit", FilePath::absolute("/p/Orbit"));
    Snapshot snapshot = liveRun();
};

TEST_F(StudioPageTest, StartsFromTheInitialFields) {
    // No view model is set, so these values come from the page itself and not from a stored
    // session.
    StudioPage page;
    EXPECT_EQ(page.fields(), StudioPageRules::Fields{});
    EXPECT_EQ(page.naming()->renameDetail(), "Post");
    EXPECT_EQ(page.naming()->start(), 1);
    EXPECT_EQ(page.ruleSet()->ruleCategoryName(), "Export");
    EXPECT_EQ(page.files()->quickFilterName(), QString::fromUtf8("Tất cả"));
    EXPECT_EQ(page.files()->periodName(), "All");
}

TEST_F(StudioPageTest, WithoutAProjectWorksOnTheWaitingFiles) {
    auto page = shown();
    EXPECT_EQ(idsOf(page->records()), (std::vector<QString>{"/in/a.png", "/in/b.pdf"}));
    // Newest first, and the first one previewed when the session named none.
    EXPECT_EQ(idsOf(page->filtered()), (std::vector<QString>{"/in/b.pdf", "/in/a.png"}));
    EXPECT_EQ(page->inspector()->previewIDText(), "/in/b.pdf");
    EXPECT_TRUE(page->folderOptions().isEmpty());
    EXPECT_TRUE(page->checklist().empty());
    EXPECT_EQ(page->activeFolderColor(), QString());
    EXPECT_FALSE(page->waitsForInventory());
    EXPECT_FALSE(page->root().has_value());
    // The waiting files are part of the published snapshot, so nothing has to be asked of the
    // engine until a project is chosen.
    EXPECT_EQ(inventoryRequests(), 0);
}

TEST_F(StudioPageTest, AProjectShowsOnlyItsOwnInventory) {
    auto page = shown();
    page->selectProject(orbit.id);
    // The view model is given another project's inventory first, so the switch to Lumen happens
    // while a wrong but complete file list is at hand.
    answerInventory(orbit, {fileHoursOld("/p/Orbit/x.png")});
    ASSERT_EQ(page->recordCount(), 1);

    page->selectProject(lumen.id);
    // Orbit's inventory is still the view model's, but it is not Lumen's.
    EXPECT_TRUE(page->records().empty());
    EXPECT_TRUE(page->waitsForInventory());
    EXPECT_EQ(page->activeFolderColor(), "peach");
    EXPECT_EQ(page->naming()->renameJob(), "LM");
    EXPECT_EQ(viewModel->studioProjectID(), lumen.id);

    answerInventory(lumen, lumenFiles());
    EXPECT_FALSE(page->waitsForInventory());
    EXPECT_EQ(page->recordCount(), 4);
    EXPECT_EQ(page->inspector()->previewIDText(), "/p/Lumen/Export/Print/poster.pdf");
}

TEST_F(StudioPageTest, ChoosingTheSameProjectAgainResetsAndReloads) {
    auto page = shown();
    page->selectProject(lumen.id);
    answerInventory(lumen, lumenFiles());
    page->selectFolder(QStringLiteral("Export"));
    page->files()->setSelectedList({"/p/Lumen/Export/cover.png"});
    page->naming()->setRenamePurpose(QStringLiteral("Cover"));
    // Counted just before the second choice, so the final check shows that choosing the project
    // already shown asks for its inventory exactly once more.
    const int before = inventoryRequests();

    page->selectProject(lumen.id);
    EXPECT_EQ(page->folderPath(), QString());
    EXPECT_TRUE(page->fields().selected.empty());
    // The preview stays empty until the requested inventory arrives; that request has not been
    // answered at this point.
    EXPECT_FALSE(page->fields().previewID.has_value());
    EXPECT_EQ(page->naming()->renamePurpose(), QString());
    EXPECT_EQ(page->naming()->renameJob(), "LM");
    EXPECT_EQ(inventoryRequests(), before + 1);
}

TEST_F(StudioPageTest, FoldersOfTheProjectInPlainTextOrder) {
    auto page = shown();
    page->selectProject(lumen.id);
    answerInventory(lumen, lumenFiles());
    // The options are the distinct parent folders of the files, relative to the project, with "."
    // for the project folder itself. Four files give three options because two of them lie in
    // Export.
    EXPECT_EQ(page->folderOptions(), (QStringList{".", "Export", "Export/Print"}));

    struct Case {
        QString path;
        std::optional<QString> folder;
        std::vector<QString> scoped;
    };
    // A chosen folder shows only the files directly in it: Export leaves out the poster in
    // Export/Print. An empty path, or one that would lead out of the project, gives no folder, and
    // then the files of the whole project are in scope.
    const std::vector<Case> cases{
        {".", "/p/Lumen", {"/p/Lumen/brief.txt"}},
        {"Export", "/p/Lumen/Export", {"/p/Lumen/Export/cover.png", "/p/Lumen/Export/LM-General-Post12.png"}},
        {"Export/Print", "/p/Lumen/Export/Print", {"/p/Lumen/Export/Print/poster.pdf"}},
        {"../x", std::nullopt, idsOf(lumenFiles())},
        {"", std::nullopt, idsOf(lumenFiles())},
    };
    for (const Case& c : cases) {
        page->selectFolder(c.path);
        EXPECT_EQ(page->folder() ? std::optional<QString>(page->folder()->path()) : std::nullopt, c.folder)
            << c.path.toStdString();
        EXPECT_EQ(idsOf(page->scopedRecords()), c.scoped) << c.path.toStdString();
        // Each choice of a folder also picks a new preview, the first file of the filtered list.
        // For Export that is cover.png, 3 hours old, before the one that is 4 hours old.
        EXPECT_EQ(page->inspector()->previewIDText(), c.scoped.empty() ? QString() : page->filtered().front().id())
            << c.path.toStdString();
    }
}

TEST_F(StudioPageTest, LoadRuleFillsTheNamingFieldsForAFolder) {
    const FilePath exportFolder = FilePath::absolute("/p/Lumen/Export");
    StudioState studio;
    // The rules are an optional map, so the map has to be created before an entry can be stored.
    // The key joins project and folder, which lets the same folder rule be found only for that
    // pair.
    studio.namingRules.emplace();
    (*studio.namingRules)[FolderNaming::key(lumen.id, exportFolder)] =
        FolderNamingRule{"LM", "General", "Post", 3, std::nullopt};
    struct Case {
        const char* name;
        QStringList aliases;
        bool stored;
        FilePath folder;
        QString job, purpose;
        std::int64_t start;
        bool numbered;
    };
    // Without a stored rule, the purpose is "General" for the project folder and the folder's own
    // name below it, while a folder outside the project leaves the purpose empty. The job is the
    // first alias, or the project's name when there are no aliases. Only the stored rule switches
    // numbering on.
    const std::vector<Case> cases{
        {"project folder", {"LM"}, false, lumen.destinationFolder, "LM", "General", 1, false},
        {"subfolder", {"LM"}, false, exportFolder, "LM", "Export", 1, false},
        {"no aliases", {}, false, exportFolder, "Lumen", "Export", 1, false},
        // The folder's name joins the name as the project does: no space, no accent.
        {"a sub-job folder",
         {"LM"},
         false,
         FilePath::absolute(u"/p/Lumen/Export/Bao bì 2"_qs),
         "LM",
         "BaoBi2",
         1,
         false},
        // The stored number 3 is behind the file named 12 in the folder.
        {"stored rule", {"LM"}, true, exportFolder, "LM", "General", 13, true},
        {"outside the project", {"LM"}, false, FilePath::absolute("/p/Orbit"), "LM", "", 1, false},
    };
    for (const Case& c : cases) {
        lumen.aliases = c.aliases;
        snapshot.state.projects = {lumen, orbit};
        snapshot.studio = c.stored ? studio : StudioState{};
        viewModel->apply(snapshot);
        auto page = shown();
        page->selectProject(lumen.id);
        answerInventory(lumen, lumenFiles());
        // Choosing the project has already filled the naming fields. They are set to neutral
        // values here, so what is checked below must come from loadRule().
        page->naming()->setRenamePurpose(QString());
        page->naming()->setAutoNumber(false);
        page->naming()->setStart(1);
        page->loadRule(c.folder);
        EXPECT_EQ(page->naming()->renameJob(), c.job) << c.name;
        EXPECT_EQ(page->naming()->renamePurpose(), c.purpose) << c.name;
        EXPECT_EQ(page->naming()->start(), c.start) << c.name;
        EXPECT_EQ(page->naming()->autoNumber(), c.numbered) << c.name;
        // The detail is compared with the default setting only where a rule was derived from a
        // folder: the stored rule brings its own detail, and the folder outside the project gives
        // no purpose.
        if (!c.stored && c.purpose.size()) {
            EXPECT_EQ(page->naming()->renameDetail(), Settings{}.suggestedNamingDetail()) << c.name;
        }
    }
}

TEST_F(StudioPageTest, NumberingWithoutAFolderOrPreviewKeepsTheStart) {
    // With no waiting files there is no preview either, so numbering has no folder whose names it
    // could count and must leave the typed 7 alone.
    snapshot.files.clear();
    viewModel->apply(snapshot);
    auto page = shown();
    page->naming()->setStart(7);
    page->naming()->setAutoNumber(true);
    EXPECT_EQ(page->naming()->start(), 7);

    // With a subfolder, switching numbering on counts from the folder's names.
    page->naming()->setAutoNumber(false);
    page->selectProject(lumen.id);
    answerInventory(lumen, lumenFiles());
    page->selectFolder(QStringLiteral("Export"));
    page->naming()->setRenameJob(QStringLiteral("LM"));
    page->naming()->setRenamePurpose(QStringLiteral("General"));
    page->naming()->setRenameDetail(QStringLiteral("Post"));
    // Switched off and set back to 1 after the folder and the name parts are in place, so the
    // result can only come from switching numbering on in the last step.
    page->naming()->setAutoNumber(false);
    page->naming()->setStart(1);
    page->naming()->setAutoNumber(true);
    // The folder holds LM-General-Post12.png, which matches the job, purpose and detail set above,
    // so the next free number is 12 + 1 = 13.
    EXPECT_EQ(page->naming()->start(), 13);
}

TEST_F(StudioPageTest, ReachedEndSurvivesAProjectSwitchAndKeepsThePreviewEmpty) {
    auto page = shown();
    // An empty preview normally gets the first file as soon as files arrive. The flag marks the
    // emptiness as meant, so the project's inventory must not fill it.
    page->inspector()->setReachedEnd(true);
    page->inspector()->setPreviewID(std::nullopt);
    page->selectProject(lumen.id);
    answerInventory(lumen, lumenFiles());
    EXPECT_TRUE(page->inspector()->reachedEnd());
    EXPECT_FALSE(page->fields().previewID.has_value());
    // Choosing a folder starts again.
    page->selectFolder(QStringLiteral("."));
    EXPECT_FALSE(page->inspector()->reachedEnd());
    EXPECT_EQ(page->inspector()->previewIDText(), "/p/Lumen/brief.txt");
}

TEST_F(StudioPageTest, SessionTextFollowsTheSetNotItsOrder) {
    StudioPageRules::Fields one;
    one.selected = {"/b", "/a", "/c"};
    StudioPageRules::Fields other;
    for (const char* id : {"/c", "/a", "/b"}) other.selected.insert(id);
    EXPECT_EQ(StudioPageRules::sessionText(one), StudioPageRules::sessionText(other));
    EXPECT_TRUE(StudioPageRules::sessionText(one).contains(QStringLiteral("/a|/b|/c")));

    StudioPageRules::Fields spaced = one;
    // The session text keeps what was typed, trailing space included, so typing a space counts as
    // a change. The rule made from the same fields is trimmed, and file names never get that
    // space.
    spaced.renameJob = QStringLiteral("LM ");
    EXPECT_NE(StudioPageRules::sessionText(one), StudioPageRules::sessionText(spaced));
    EXPECT_EQ(StudioPageRules::currentRule(spaced).job, "LM");
    // The fields are joined by the control character U+001F, which leaves "|" free to join the
    // selected ids inside their one field. Empty fields keep their places, so even the initial
    // fields give 12 parts.
    EXPECT_EQ(StudioPageRules::sessionText(StudioPageRules::Fields{}).split(QChar(0x1F)).size(), 12);
    EXPECT_EQ(StudioPageRules::sessionText(StudioPageRules::Fields{}),
              QStringList({"", QString::fromUtf8("Tất cả"), "", "", "", "", "", "Post", "1", "false", "All", "0"})
                  .join(QChar(0x1F)));
}

TEST_F(StudioPageTest, SessionTextListsTheSelectionInPlainTextOrder) {
    // The set's own order is UTF-16 order: right for composed ids below U+D800 and wrong for a
    // decomposed id (composes to "/é", after "/f") or one past the basic plane (after U+FFFD).
    struct Case {
        const char* name;
        std::set<QString> selected;
        QString expected;
    };
    // Compared by code unit, "e" (0065) comes before "f" (0066), but composed "é" (00E9) comes
    // after it. The emoji starts with the surrogate D83D, below FFFD, although its code point
    // 1F600 is above it. Composing serves only the comparison: the id is written out in its
    // original, decomposed form.
    const Case cases[] = {
        {"composed ids keep the set's order", {u"/b"_qs, u"/\u00E9"_qs, u"/a"_qs}, u"/a|/b|/\u00E9"_qs},
        {"a decomposed id sorts as its composed twin", {u"/e\u0301"_qs, u"/f"_qs}, u"/f|/e\u0301"_qs},
        {"an astral id sorts after U+FFFD", {u"/\U0001F600"_qs, u"/\uFFFD"_qs}, u"/\uFFFD|/\U0001F600"_qs},
    };
    for (const Case& c : cases) {
        StudioPageRules::Fields fields;
        fields.selected = c.selected;
        // The selection is the fourth field of the session text, index 3.
        EXPECT_EQ(StudioPageRules::sessionText(fields).split(QChar(0x1F)).at(3), c.expected) << c.name;
    }
}

TEST_F(StudioPageTest, RestoreNormalisesStoredValues) {
    struct Case {
        std::optional<QString> period;
        std::optional<std::int64_t> minimumMB;
        QString expectedPeriod;
        std::int64_t expectedMB;
    };
    // Each value is repaired on its own: an unknown period becomes "All" while the 5 beside it is
    // kept, and a negative size becomes 0 while "Yesterday" is kept. Missing values give the
    // defaults, and a huge size is cut to 20,000 MB.
    const std::vector<Case> cases{
        {QStringLiteral("Last week"), 5, "All", 5},
        {std::nullopt, std::nullopt, "All", 0},
        {QStringLiteral("Yesterday"), -5, "Yesterday", 0},
        {QStringLiteral("Today"), std::int64_t(1) << 50, "Today", 20'000},
    };
    for (const Case& c : cases) {
        WorkspaceSession session = viewModel->workspace();
        session.period = c.period;
        session.minimumMB = c.minimumMB;
        viewModel->storeWorkspace(session);
        auto page = shown();
        EXPECT_EQ(page->files()->periodName(), c.expectedPeriod) << c.period.value_or("none").toStdString();
        EXPECT_EQ(page->files()->minimumMB(), c.expectedMB) << c.period.value_or("none").toStdString();
    }
    EXPECT_EQ(StudioPageRules::minimumBytes(-5), 0u);
    // The limit has to be applied before converting to bytes: 2^50 MB shifted by 20 bits does not
    // fit into 64 bits, while 20,000 MB is 20,971,520,000 bytes.
    EXPECT_EQ(StudioPageRules::minimumBytes(std::int64_t(1) << 50), 20'000ull << 20);
}

TEST_F(StudioPageTest, ARestoredPreviewOfARenamedFileIsReplacedUnlessTheEndWasReached) {
    for (const bool reachedEnd : {false, true}) {
        viewModel->setStudioProjectID(lumen.id);
        WorkspaceSession session = viewModel->workspace();
        session.previewID = QStringLiteral("/p/Lumen/old-name.png");
        viewModel->storeWorkspace(session);
        // Built by hand instead of with shown(), because the flag has to be set before the page
        // appears.
        auto page = std::make_unique<StudioPage>();
        page->setViewModel(viewModel.get());
        page->inspector()->setReachedEnd(reachedEnd);
        page->appear();
        // The stored id is restored although no listed file has it, so there is an id but no
        // preview file. Whether the file is really missing can be told only once the inventory has
        // arrived.
        EXPECT_EQ(page->inspector()->previewIDText(), "/p/Lumen/old-name.png");
        EXPECT_FALSE(page->previewFile().has_value());
        answerInventory(lumen, lumenFiles());
        EXPECT_EQ(page->inspector()->previewIDText(), reachedEnd ? QStringLiteral("/p/Lumen/old-name.png")
                                                                 : QStringLiteral("/p/Lumen/Export/Print/poster.pdf"))
            << reachedEnd;
    }
}

TEST_F(StudioPageTest, AnEqualRepublishChangesNothing) {
    auto page = shown();
    page->selectProject(lumen.id);
    answerInventory(lumen, lumenFiles());
    page->inspector()->setPreviewIDText(QStringLiteral("/p/Lumen/brief.txt"));
    // Not a folder the files are in; only a changed file list would reset it.
    page->selectFolder(QStringLiteral("Missing"));
    // Choosing a folder starts the preview anew, so it is set a second time to have a known value
    // before the state is published again.
    page->inspector()->setPreviewIDText(QStringLiteral("/p/Lumen/brief.txt"));
    page->files()->setSelectedList({"/p/Lumen/gone.png"});

    // This is the state that answerInventory() left behind, equal to what the page already shows.
    // The unknown folder and the selected file that does not exist stay because nothing in the
    // file list changed.
    viewModel->apply(snapshot);
    EXPECT_EQ(page->folderPath(), "Missing");
    EXPECT_EQ(page->files()->selectedList(), QStringList{"/p/Lumen/gone.png"});

    // A real change repairs all three.
    snapshot.inventory.pop_back();
    viewModel->apply(snapshot);
    EXPECT_EQ(page->folderPath(), QString());
    EXPECT_TRUE(page->files()->selectedList().isEmpty());
    EXPECT_EQ(page->inspector()->previewIDText(), "/p/Lumen/brief.txt");
}

TEST_F(StudioPageTest, NoReactionRunsWhenThePageIsFirstShown) {
    auto page = std::make_unique<StudioPage>();
    // The page follows the view model but has not appeared. A publication at this stage must
    // neither pick a preview nor write a naming rule into the stored session.
    page->setViewModel(viewModel.get());
    viewModel->apply(snapshot);
    EXPECT_FALSE(page->fields().previewID.has_value());
    EXPECT_FALSE(viewModel->workspace().rule.has_value());
}

TEST_F(StudioPageTest, EveryChangeOfTheSessionTextIsSaved) {
    auto page = shown();
    // The session is read back straight after each setter, without the page leaving the screen, so
    // a change is stored at once and not only on leaving.
    page->files()->setSearch(QStringLiteral("logo"));
    EXPECT_EQ(viewModel->workspace().search, "logo");
    page->naming()->setRenameJob(QStringLiteral("LM "));
    ASSERT_TRUE(viewModel->workspace().rule.has_value());
    EXPECT_EQ(viewModel->workspace().rule->job, "LM");
    page->files()->setMinimumMB(3);
    EXPECT_EQ(viewModel->workspace().minimumMB, 3);
}

TEST_F(StudioPageTest, AnInlineRenameThatRanMovesThePreviewOn) {
    // The first round names the file to preview after the rename, and the second names none, which
    // means that the end of the list was reached.
    for (const std::optional<QString>& next :
         {std::optional<QString>("/p/Lumen/Export/cover.png"), std::optional<QString>()}) {
        auto page = shown();
        page->selectProject(lumen.id);
        answerInventory(lumen, lumenFiles());
        // One file about to be renamed, one that stays and one that is not in the inventory: after
        // the run only the middle one may remain selected.
        page->files()->setSelectedList({"/p/Lumen/brief.txt", "/p/Lumen/Export/cover.png", "/p/Lumen/gone.png"});
        const OperationPlan plan =
            planOf({fileOperation(OperationType::rename, "/p/Lumen/brief.txt", "/p/Lumen/LM-General-Post1.txt")});
        // The calls of the rename follow one another from this index: the plan, the storing of the
        // rule, the checks and the run. The queue is processed after each answer so that the flow
        // can move on before the next index is answered.
        const size_t asked = script->calls.size();
        viewModel->studioRename()->prepareFolderRename(lumen.id, lumen.destinationFolder, {lumenFiles()[1]},
                                                       page->currentRule(), true);
        script->answer(asked, plan);
        QCoreApplication::processEvents();
        // The engine's state with the stored rule, then the checks.
        script->answer(asked + 1, snapshot);
        QCoreApplication::processEvents();
        script->answer(asked + 2, passing(plan));
        QCoreApplication::processEvents();
        viewModel->studioRename()->execute(next);
        Snapshot ran = completedRun(plan.operations);
        ran.state.projects = snapshot.state.projects;
        ran.inventory = snapshot.inventory;
        // Index 1 is brief.txt. It is taken out and added under its new name, as a fresh inventory
        // would show it after the rename.
        ran.inventory.erase(ran.inventory.begin() + 1);
        ran.inventory.push_back(fileHoursOld("/p/Lumen/LM-General-Post1.txt"));
        ran.inventoryProject = lumen.id;
        script->answer(asked + 3, ran);
        QCoreApplication::processEvents();

        EXPECT_EQ(page->fields().previewID, next);
        EXPECT_EQ(page->inspector()->reachedEnd(), !next.has_value());
        // The renamed file and the one that vanished are no longer selected.
        EXPECT_EQ(page->files()->selectedList(), QStringList{"/p/Lumen/Export/cover.png"});
        if (next) {
            // Moving the preview to cover.png also loads the naming fields for its folder. No rule
            // is stored for Export, so the purpose is the folder's name.
            EXPECT_EQ(page->naming()->renamePurpose(), "Export");
        }
    }
}

// The previewed file renamed by this program (the preview's own rename) stays previewed under its
// new name; a file renamed behind the program's back is gone for the page, which previews the first.
TEST_F(StudioPageTest, ThePreviewFollowsAFileThisProgramRenamed) {
    for (const bool journaled : {true, false}) {
        SCOPED_TRACE(journaled ? "renamed by the program" : "renamed by another program");
        auto page = shown();
        page->selectProject(lumen.id);
        answerInventory(lumen, lumenFiles());
        page->inspector()->setPreviewID(QStringLiteral("/p/Lumen/Export/cover.png"));
        const PlannedOperation rename =
            fileOperation(OperationType::rename, "/p/Lumen/Export/cover.png", "/p/Lumen/Export/LM-Cover.png");
        // Both rounds get the same state and the same inventory below. Whether the run carries the
        // rename is therefore the only thing that can lead the page to the new name.
        Snapshot renamed = journaled ? completedRun({rename}) : liveRun();
        renamed.state = snapshot.state;
        renamed.inventory = lumenFiles();
        // Takes the place of cover.png with the same age but a new inode, so the page cannot
        // connect the two files by their identity.
        renamed.inventory[2] = fileHoursOld("/p/Lumen/Export/LM-Cover.png", 3);
        renamed.inventoryProject = lumen.id;
        viewModel->apply(renamed);
        QCoreApplication::processEvents();
        // When the rename is unknown, the old id matches nothing and the preview falls back to the
        // newest file, the poster that is 1 hour old.
        EXPECT_EQ(page->fields().previewID,
                  journaled ? "/p/Lumen/Export/LM-Cover.png" : "/p/Lumen/Export/Print/poster.pdf");
    }
}

TEST_F(StudioPageTest, LeavingSavesTheSessionAndStopsTheDuplicateSearch) {
    auto page = shown();
    page->selectProject(lumen.id);
    answerInventory(lumen, lumenFiles());
    viewModel->duplicates()->find(lumen.id, std::nullopt);
    // Makes sure that the search is still running when the page leaves; otherwise the rest of the
    // test would cover only a page at rest.
    ASSERT_TRUE(viewModel->duplicates()->busy());
    page->selectFolder(QStringLiteral("Export"));
    page->disappear();
    EXPECT_EQ(viewModel->workspace().folder, "Export");
    page.reset();
}

TEST_F(StudioPageTest, ThePageComesBackAfterARestart) {
    {
        // The page holds a plain pointer to the view model, so this block ends its life before the
        // view model is destroyed below.
        auto page = shown();
        page->selectProject(lumen.id);
        answerInventory(lumen, lumenFiles());
        page->selectFolder(QStringLiteral("Export"));
        page->files()->setQuickFilterName(QString::fromUtf8("Ảnh"));
        page->inspector()->setPreviewIDText(QStringLiteral("/p/Lumen/Export/cover.png"));
    }
    viewModel.reset();
    // A new script starts with an empty list of calls, so the inventory request answered later is
    // one made by the restarted view model and not a leftover.
    script = std::make_shared<EngineScript>();
    viewModel = started();
    viewModel->apply(snapshot);
    auto page = shown();
    // Up to the answer below, these values can come only from the stored session. They are checked
    // again afterwards because the arriving files are what could reset a folder or preview that no
    // longer exists.
    EXPECT_EQ(page->projectIDText(), uuidText(lumen.id));
    EXPECT_EQ(page->folderPath(), "Export");
    EXPECT_EQ(page->files()->quickFilterName(), QString::fromUtf8("Ảnh"));
    EXPECT_EQ(page->inspector()->previewIDText(), "/p/Lumen/Export/cover.png");
    answerInventory(lumen, lumenFiles());
    EXPECT_EQ(page->folderPath(), "Export");
    EXPECT_EQ(page->inspector()->previewIDText(), "/p/Lumen/Export/cover.png");
    ASSERT_TRUE(page->previewFile().has_value());
    // Folder and kind work together after the restart: Export leaves out the brief and the poster,
    // and both remaining files are images, the newer one first.
    EXPECT_EQ(idsOf(page->filtered()),
              (std::vector<QString>{"/p/Lumen/Export/cover.png", "/p/Lumen/Export/LM-General-Post12.png"}));
}

TEST_F(StudioPageTest, TheKindMenuEmptiesTheSelectionAndPreviewsTheNewestMatch) {
    auto page = shown();
    page->selectProject(lumen.id);
    // The older video is the large one, 50 MB against 1 MB, so newest and large enough point to
    // different files in the cases below.
    answerInventory(lumen, {fileHoursOld("/p/Lumen/old clip.mp4", 5, 50), fileHoursOld("/p/Lumen/clip.mp4", 1, 1),
                            fileHoursOld("/p/Lumen/cover.png", 2), fileHoursOld("/p/Lumen/notes.pdf", 3)});
    page->files()->chooseKind(QStringLiteral("Ảnh"));
    page->files()->setSelectedList({"/p/Lumen/cover.png"});
    // The search, period and size keep the selection.
    page->files()->setSearch("cover");
    page->files()->setPeriod(TimelinePeriod::today);
    page->files()->setMinimumMB(1);
    EXPECT_EQ(page->files()->selectedCount(), 1);
    page->files()->setSearch("");

    struct Case {
        const char* name;
        std::int64_t minimumMB;
        QString expectedPreview;
    };
    // At 0 both videos pass and the newer one wins. At 10 the 1 MB clip drops out and the older
    // one is previewed. At 100 nothing passes, and the preview becomes empty instead of keeping a
    // hidden file.
    const Case cases[] = {
        {"the newest video", 0, "/p/Lumen/clip.mp4"},
        {"the newest video that passes the size", 10, "/p/Lumen/old clip.mp4"},
        {"no video passes", 100, ""},
    };
    for (const Case& c : cases) {
        page->files()->setMinimumMB(c.minimumMB);
        // An image is selected again before each choice, so the emptied selection is proved for
        // each case, including those where the kind does not change.
        page->files()->setSelectedList({"/p/Lumen/cover.png"});
        page->files()->chooseKind(QStringLiteral("Video")); // the second time the same kind: it still empties
        EXPECT_EQ(page->files()->quickFilterName(), "Video") << c.name;
        EXPECT_EQ(page->files()->selectedCount(), 0) << c.name;
        EXPECT_EQ(page->inspector()->previewIDText(), c.expectedPreview) << c.name;
    }

    page->files()->chooseKind(QStringLiteral("PDF"));
    page->files()->setSelectedList({"/p/Lumen/notes.pdf"});
    page->files()->setSearch("no");
    page->files()->setShowsFilters(true);
    // Remembered before the reset, because the reset widens the list and could otherwise be
    // expected to pick a new preview, as choosing a kind does.
    const QString preview = page->inspector()->previewIDText();
    // Kind, period and size go back to their initial values. The search, the selection, the
    // preview and the open filter panel are not filters in this sense and stay as they are.
    page->files()->resetFilters();
    EXPECT_EQ(page->files()->quickFilterName(), QString::fromUtf8("Tất cả"));
    EXPECT_EQ(page->files()->periodName(), "All");
    EXPECT_EQ(page->files()->minimumMB(), 0);
    EXPECT_EQ(page->files()->search(), "no");
    EXPECT_EQ(page->files()->selectedList(), QStringList{"/p/Lumen/notes.pdf"});
    EXPECT_EQ(page->inspector()->previewIDText(), preview);
    EXPECT_TRUE(page->files()->showsFilters());
}

TEST_F(StudioPageTest, GroupingMovesTheWholeSelectionAndClosesThePopover) {
    struct Case {
        const char* name;
        QString folder;
        QString typed;
        QString expectedParent;
    };
    // Without a folder, the parent comes from the first selected file in the order of the files:
    // brief.txt, 2 hours old, comes before cover.png, 3 hours old, which gives /p/Lumen. With a
    // folder chosen, that folder is the parent even though neither selected file lies in it.
    const Case cases[] = {
        {"beside the first selected file, in the order of the files", "", " Post 2 \n", "/p/Lumen"},
        {"inside the chosen subfolder", "Export/Print", "Post 2", "/p/Lumen/Export/Print"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = shown();
        page->selectProject(lumen.id);
        answerInventory(lumen, lumenFiles());
        page->selectFolder(c.folder);
        // cover.png is hidden by the search, and still moves.
        page->files()->setSelectedList({"/p/Lumen/Export/cover.png", "/p/Lumen/brief.txt"});
        page->files()->setSearch("brief");
        page->files()->openGroupPopover();
        // Neither file name contains a number to take a name from, so opening the popover proposes
        // the fallback name.
        EXPECT_EQ(page->files()->groupFolderName(), "post-15");
        EXPECT_TRUE(page->files()->showGroupPopover());
        // Earlier rounds have left calls of the same name in the script, so the check for a blank
        // name compares with this count and not with zero.
        const qsizetype groupings = script->methods().count("groupFilesInProject");
        page->files()->setGroupFolderName("   ");
        EXPECT_FALSE(page->files()->groupNameReady());
        page->files()->groupSelection();
        EXPECT_EQ(script->methods().count("groupFilesInProject"), groupings) << "a name of spaces does nothing";

        page->files()->setGroupFolderName(c.typed);
        EXPECT_TRUE(page->files()->groupNameReady());
        page->files()->groupSelection();
        const qsizetype call = script->methods().lastIndexOf("groupFilesInProject");
        ASSERT_GE(call, 0);
        const GroupArguments& arguments = script->arguments<GroupArguments>(size_t(call));
        EXPECT_EQ(arguments.folderName, "Post 2");
        EXPECT_EQ(arguments.parentFolder, FilePath::absolute(c.expectedParent));
        // The ids were selected with cover.png first, but the engine gets them in the order of the
        // files. A move that followed the visible list would send brief.txt alone.
        EXPECT_EQ(idsOf(arguments.files), (std::vector<QString>{"/p/Lumen/brief.txt", "/p/Lumen/Export/cover.png"}));
        // The selection and the popover are cleared as soon as the request is made; the engine has
        // not answered yet.
        EXPECT_EQ(page->files()->selectedCount(), 0);
        EXPECT_FALSE(page->files()->showGroupPopover());
        // Ends the request with a refusal, so no grouping is still open when the next round
        // begins.
        script->refuse(size_t(call), QStringLiteral("refused"));
        QCoreApplication::processEvents();
    }
}

// Each part acts through the view model the page follows at the time: while it follows none, no
// action reaches an engine; once it follows the view model again, every one does.
TEST_F(StudioPageTest, ThePartsActThroughTheViewModelThePageFollowsNow) {
    struct Case {
        const char* action;
        QString method;
        std::function<void(StudioPage&)> act;
    };
    // The actions run twice, once without and once with a view model, so each one sets up what it
    // needs itself, such as a selection or a chosen folder. The method is the engine call expected
    // in the second run.
    const std::vector<Case> cases{
        {"undo the last trash", "undoLastTrash", [](StudioPage& page) { page.inspector()->undoLastTrash(); }},
        {"rename the selection", "smartRenamePlan",
         [](StudioPage& page) {
             page.files()->setSelectedList({QStringLiteral("/p/Lumen/brief.txt")});
             page.files()->smartRename();
         }},
        {"remember the folder's rule", "storeFolderRule",
         [](StudioPage& page) {
             page.selectFolder(QStringLiteral("Export"));
             page.naming()->rememberFolderRule();
         }},
        {"save a rule", "saveStudio",
         [](StudioPage& page) {
             page.ruleSet()->setRuleExtension(QStringLiteral("psd"));
             page.ruleSet()->saveRule();
         }},
        {"make a collection", "saveStudio",
         [](StudioPage& page) {
             page.collections()->setCollectionName(QStringLiteral("Refs"));
             page.collections()->createCollection();
         }},
    };
    auto page = shown();
    page->selectProject(lumen.id);
    answerInventory(lumen, lumenFiles());

    page->setViewModel(nullptr);
    // Counted after the view model is taken away, so the comparison covers the actions alone and
    // not calls caused by the change itself.
    const size_t made = script->calls.size();
    for (const Case& c : cases) c.act(*page);
    EXPECT_EQ(script->calls.size(), made) << "without a view model";
    // Without a view model, the parts still answer questions about their state, and the answer is
    // no.
    EXPECT_FALSE(page->handoff()->canReviewHandoff());
    EXPECT_FALSE(page->collections()->hasCollection());

    page->setViewModel(viewModel.get());
    for (const Case& c : cases) {
        const size_t asked = script->calls.size();
        c.act(*page);
        // Exactly one new call is expected for each action. The assertion stops the test here
        // because the lines below read the last call and refuse it by this index.
        ASSERT_EQ(script->calls.size(), asked + 1) << c.action;
        EXPECT_EQ(script->methods().back(), c.method) << c.action;
        // Refusing the call finishes it before the next action, so one action's open request
        // cannot affect the following one.
        script->refuse(asked, QStringLiteral("refused"));
        QCoreApplication::processEvents();
    }
}

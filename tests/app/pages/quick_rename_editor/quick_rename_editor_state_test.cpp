/*
 * Tests the state behind the quick rename editor: the name it proposes, the notice beside it, and
 * when it reads text from a picture. The fixture starts a view model with a fake recognizer, and
 * editor() builds an editor on it and shows it. A proposal comes from a saved folder rule or from
 * the standardised name, and it may start a reading, which stays open until the test answers it.
 * Tests change the shared snapshot and apply it again before they open the editor that should see
 * the change.
 */
#include "app/pages/quick_rename_editor/quick_rename_editor_state.h"

#include "../../view_model/view_model_harness.h"

#include "core/studio/folder_naming.h"
#include "core/studio/sorting_name_suggestion.h"

#include <QCoreApplication>
#include <QPromise>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

// Answers each reading when the test says, with the lines the test gives.
class FakeRecognizer final : public TextRecognizer {
public:
    // Finishes the readings a test left open. A QPromise destroyed before it is finished cancels
    // its future, which would be a different ending from a reading with no lines.
    ~FakeRecognizer() override {
        for (const auto& reading : readings) {
            if (!reading->future().isFinished()) {
                reading->finish();
            }
        }
    }

    QFuture<QStringList> recognizeText(const FileRecord& file, const std::vector<FolderGrant>&) override {
        // Tests compare the size of this list before and after a step to learn whether the step
        // started a reading.
        asked.append(file.filename());
        // The promise lives on the heap because the vector may move its elements as it grows. The
        // reference is good until the next reading is added.
        auto& reading = readings.emplace_back(std::make_unique<QPromise<QStringList>>());
        reading->start();
        return reading->future();
    }

    // Answers the newest reading and leaves older ones open. At least one reading must have been
    // asked for, and it must not be finished yet, so tests assert ocrBusy() first.
    void answer(const QStringList& lines) {
        readings.back()->addResult(lines);
        readings.back()->finish();
        // The editor may hear of the result through the event loop, so pending events run before
        // the caller checks anything.
        QCoreApplication::processEvents();
    }

    QStringList asked;
    std::vector<std::unique_ptr<QPromise<QStringList>>> readings;
};

// The records share the same identity values and differ by path alone, and the folder is taken
// from the path.
FileRecord record(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 7, 10, Instant{0}}, std::nullopt, std::nullopt};
}

const QString noText = QStringLiteral("Không thấy chữ nào trong ảnh.");
const QString structured = QStringLiteral("Tên đã đúng cấu trúc rồi!");

} // namespace

class QuickRenameEditorTest : public ViewModelTest {
protected:
    void SetUp() override {
        // The recognizer is in place before started() makes the view model, so that the readings
        // reach the fake.
        textRecognizer = recognizer;
        viewModel = started();
        // The alias becomes the first part of Lumen's names, as in LM-Post15-Summer.pdf. Harbor
        // Cafe has no alias and gives HarborCafe instead.
        lumen.aliases = QStringList{"LM"};
        // The snapshot holds copies. A test that changes lumen or harbor later must put the
        // project into the snapshot again and apply it.
        snapshot.state.projects = {lumen, harbor};
        viewModel->apply(snapshot);
    }

    // An editor as a view builds it, shown.
    std::unique_ptr<QuickRenameEditorState> editor(const QString& path, std::optional<Uuid> project,
                                                   const QString& category = {}, bool compact = false) {
        auto made = std::make_unique<QuickRenameEditorState>();
        made->setViewModel(viewModel.get());
        made->setFile(record(path));
        made->setProject(project);
        made->setSortingCategory(category);
        made->setCompact(compact);
        // Comes last, so that the editor is shown with its file, project, category and layout
        // already set.
        made->appear();
        return made;
    }

    void saveRule(const FilePath& folder, FolderNamingRule rule) {
        // Calling emplace() on the optional drops any rules saved before, so the snapshot holds
        // just this one rule. Its key joins Lumen's id with the folder, so it cannot apply to
        // Harbor.
        snapshot.studio.namingRules.emplace();
        (*snapshot.studio.namingRules)[FolderNaming::key(lumen.id, folder)] = rule;
        viewModel->apply(snapshot);
    }

    // The test keeps its own share of the recognizer, so it can answer a reading even after the
    // editor that asked for it is gone.
    std::shared_ptr<FakeRecognizer> recognizer = std::make_shared<FakeRecognizer>();
    std::unique_ptr<KivoViewModel> viewModel;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Project harbor = Project::make("Harbor Cafe", FilePath::absolute("/p/Harbor"));
    Snapshot snapshot = liveRun();
};

// Each row opens a fresh editor and checks the name, the notice and whether a reading began. A
// rule is looked up by the category's folder in the project, or by the file's own folder when no
// category is given. Without a matching rule the standardised name is proposed.
TEST_F(QuickRenameEditorTest, SuggestsFromTheSavedRuleOrTheStandardisedName) {
    // The fields run together into LM-Poster-Main3, and the file's own extension follows. A file
    // already named LM-Poster-Main7 fits the rule, so the rule answers none and the name stays.
    const FolderNamingRule poster{"LM", "Poster", "Main", 3, true};
    const FilePath working = FilePath::absolute("/p/Lumen/Working");
    struct Case {
        const char* what;
        QString path;
        QString category;
        // Empty means that no rule is saved for the case.
        std::optional<FilePath> ruleFolder;
        FolderNamingRule rule;
        QString name;
        QString notice;
        bool reads;
    };
    // The rows that keep their name differ in reading by file type: the png files are read, the
    // pdf files are not. The number 100'000 lies just past the limit of 99.999 named in the
    // notice, which makes that rule fail.
    const std::vector<Case> cases{
        {"a saved rule gives a name", "/in/summer post 15.pdf", "Working", working, poster, "LM-Poster-Main3.pdf",
         "Gợi ý theo quy tắc đã lưu · bạn có thể sửa trước khi đổi.", false},
        {"the rule of the file's own folder without a category", "/in/summer post 15.pdf", "",
         FilePath::absolute("/in"), poster, "LM-Poster-Main3.pdf",
         "Gợi ý theo quy tắc đã lưu · bạn có thể sửa trước khi đổi.", false},
        {"the rule of another folder does not apply", "/in/LM-Post15.pdf", "Export", working, poster, "LM-Post15.pdf",
         structured, false},
        {"a rule answering none keeps the name and reads the picture", "/in/LM-Poster-Main7.png", "Working", working,
         poster, "LM-Poster-Main7.png", structured, true},
        {"a failing rule keeps the name, says why and still reads", "/in/poster.png", "Working", working,
         FolderNamingRule{"LM", "Poster", "Main", 100'000, true}, "poster.png", "Số thứ tự đã vượt 99.999.", true},
        {"the standardisation changes the name",
         "/in/summer post 15.pdf",
         "Working",
         std::nullopt,
         {},
         "LM-Post15-Summer.pdf",
         "Gợi ý tên chuẩn hóa viết hoa · bạn có thể sửa trước khi đổi.",
         false},
        {"the standardisation keeps the name",
         "/in/LM-Post15.pdf",
         "Working",
         std::nullopt,
         {},
         "LM-Post15.pdf",
         structured,
         false},
    };
    for (const Case& c : cases) {
        // Clears the rule of the case before, which would otherwise still answer for the Working
        // folder.
        snapshot.studio.namingRules.reset();
        viewModel->apply(snapshot);
        if (c.ruleFolder) {
            saveRule(*c.ruleFolder, c.rule);
        }
        // The recognizer is shared by the cases, so a reading shows as growth since this point.
        const qsizetype readsBefore = recognizer->asked.size();
        const auto shown = editor(c.path, lumen.id, c.category);
        EXPECT_EQ(shown->name(), c.name) << c.what;
        EXPECT_EQ(shown->notice().value_or(QString()), c.notice) << c.what;
        EXPECT_EQ(recognizer->asked.size() > readsBefore, c.reads) << c.what;
        // Nobody answers the reading here, so the editor is still busy exactly when one began.
        EXPECT_EQ(shown->ocrBusy(), c.reads) << c.what;
    }
}

// The studio's side panel shows the editor beside the file grid whose smart rename just named the
// file: it says the name is fine, whatever category folder the file lies in.
TEST_F(QuickRenameEditorTest, WhatTheSmartRenameNamedIsAlreadyStructured) {
    // The paths cover a category folder, a subfolder inside one, two other categories and the
    // project's own root.
    for (const char* path : {"/p/Lumen/Working/post 15.png", "/p/Lumen/Working/Post15/banner 2.png",
                             "/p/Lumen/Export/launch party.png", "/p/Lumen/Reference/brief.pdf", "/p/Lumen/logo.psd"}) {
        const FileRecord file = record(path);
        const OperationPlan plan = SortingNameSuggestion::plan({file}, lumen, {}, {file});
        // Stops here if the plan is not a single operation, because front() is read next.
        ASSERT_EQ(plan.operations.size(), 1u) << path;
        const QString named = plan.operations.front().destination.path();
        // No category and the compact layout, as in the side panel, so the folder the file lies in
        // is all there is to go by.
        const auto shown = editor(named, lumen.id, {}, true);
        EXPECT_EQ(shown->name(), FilePath::absolute(named).name()) << named.toStdString();
        EXPECT_EQ(shown->notice().value_or(QString()), structured) << named.toStdString();
    }
    // On the sorting page the category the card goes to decides, as it would there.
    const auto card = editor("/in/LM-Post15-WF.png", lumen.id, "Working");
    EXPECT_EQ(card->name(), "LM-Post15-WF.png");
    EXPECT_EQ(card->notice().value_or(QString()), structured);
    const auto exported = editor("/in/LM-Post15-WF.png", lumen.id, "Export");
    EXPECT_EQ(exported->notice().value_or(QString()), structured) << "in the rule's form for any purpose";
}

TEST_F(QuickRenameEditorTest, WithoutAProjectNothingIsProposed) {
    const auto shown = editor(QStringLiteral("/in/poster.png"), std::nullopt);
    EXPECT_EQ(shown->name(), QStringLiteral("poster.png"));
    EXPECT_FALSE(shown->notice().has_value());
    EXPECT_FALSE(shown->canSuggest());
    EXPECT_EQ(shown->blockedReason(),
              QStringLiteral("Chọn job để dùng cấu trúc tên của thư mục nhé.\nTên mới giống tên hiện tại."))
        << "the dimmed suggest and apply buttons say why";
    // The file is a picture, yet opening the editor reads nothing while there is no project to
    // propose for.
    EXPECT_TRUE(recognizer->asked.isEmpty());

    // A chip whose project has meanwhile gone.
    shown->chooseProject(uuidText(newUuid()));
    // Opening without a project stayed silent, but a choice that finds no project is answered with
    // a notice. The name is left alone.
    EXPECT_EQ(shown->notice().value_or(QString()), QStringLiteral("Chọn job để dùng cấu trúc tên của thư mục nhé."));
    EXPECT_EQ(shown->name(), QStringLiteral("poster.png"));
}

// A reading costs a scan, so it starts when the proposal changes nothing or when the current name
// is questionable, and just for a file type the recognizer supports.
TEST_F(QuickRenameEditorTest, ReadsThePictureOnlyWhenTheNameSaysLittle) {
    struct Case {
        const char* what;
        QString path;
        bool reads;
    };
    // The last row has a questionable name too, but a pdf is not read. Its row shows that the file
    // type is checked apart from the name.
    const std::vector<Case> cases{
        {"the proposal is the current name", "/in/LM-Post15.png", true},
        {"a questionable name, although the proposal changes it", "/in/final final poster.png", true},
        {"a clear name the proposal changes", "/in/summer post 15.png", false},
        {"an unsupported file", "/in/final.pdf", false},
    };
    for (const Case& c : cases) {
        const qsizetype before = recognizer->asked.size();
        const auto shown = editor(c.path, lumen.id, QStringLiteral("Working"));
        // The exact difference matters: opening an editor must start one reading, not two.
        EXPECT_EQ(recognizer->asked.size() - before, c.reads ? 1 : 0) << c.what;
    }

    // While one reading runs, neither a proposal nor the button starts another.
    const auto shown = editor(QStringLiteral("/in/LM-Post15.png"), lumen.id, QStringLiteral("Working"));
    const qsizetype running = recognizer->asked.size();
    EXPECT_FALSE(shown->canScan());
    EXPECT_FALSE(shown->canSuggest());
    // Both are called although their buttons are dimmed, so the methods themselves have to refuse
    // while a reading runs.
    shown->suggest();
    shown->scanText();
    EXPECT_EQ(recognizer->asked.size(), running);
    EXPECT_EQ(shown->scanLabel(), QStringLiteral("Đang quét..."));
    EXPECT_EQ(shown->scanSymbol(), QStringLiteral("hourglass"));
}

// Each row answers one reading and checks what the editor makes of the lines. With a project and a
// usable label the name is rebuilt. Otherwise the name stays and the notice quotes the lines or
// says that there were none.
TEST_F(QuickRenameEditorTest, AppliesTheLinesReadFromThePicture) {
    struct Case {
        const char* what;
        std::optional<Uuid> project;
        QStringList lines;
        QString name;
        QString notice;
        // The project the editor picked from the text. It stays empty when the project was given
        // from outside, as in the rows with lumen.id.
        std::optional<Uuid> selected;
    };
    // Of three lines the notice quotes the first two. "Harbor Cafe" picks the project and "Menu
    // 12" becomes the label Menu12, and with the old name as the last part this gives
    // HarborCafe-Menu12-Poster.png. "OK" is too little for a label, so it is merely quoted.
    const std::vector<Case> cases{
        {"no lines and no project", std::nullopt, {}, "poster.png", noText, std::nullopt},
        {"lines and no project anywhere",
         std::nullopt,
         {"Grand Opening", "Sale 50%", "Hotline"},
         "poster.png",
         "Nhận dạng chữ: \"Grand Opening · Sale 50%\". Chọn job để áp dụng.",
         std::nullopt},
        {"one line and no project anywhere",
         std::nullopt,
         {"Grand Opening"},
         "poster.png",
         "Nhận dạng chữ: \"Grand Opening\". Chọn job để áp dụng.",
         std::nullopt},
        {"a project found in the text gives its label at once",
         std::nullopt,
         {"Harbor Cafe", "Menu 12"},
         "HarborCafe-Menu12-Poster.png",
         "✨ Nhận dạng chữ phát hiện 'Menu12' trong ảnh!",
         harbor.id},
        {"a known project and a label",
         lumen.id,
         {"POSTER 12"},
         "LM-POSTER12-Poster.png",
         "✨ Nhận dạng chữ phát hiện 'POSTER12' trong ảnh!",
         std::nullopt},
        {"a known project and no label", lumen.id, {"OK"}, "poster.png", "Nhận dạng chữ: \"OK\"", std::nullopt},
        {"a known project and no lines", lumen.id, {}, "poster.png", noText, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto shown = editor(QStringLiteral("/in/poster.png"), c.project);
        // Opening with a project may already have proposed another name. Setting it back gives the
        // rows the same start, so an unchanged name in the result means the reading left it alone.
        shown->setName(QStringLiteral("poster.png"));
        // If opening already started a reading, this starts no second one. Either way one reading
        // is open for the answer below.
        shown->scanText();
        ASSERT_TRUE(shown->ocrBusy()) << c.what;
        recognizer->answer(c.lines);
        EXPECT_FALSE(shown->ocrBusy()) << c.what;
        EXPECT_EQ(shown->name(), c.name) << c.what;
        EXPECT_EQ(shown->notice().value_or(QString()), c.notice) << c.what;
        EXPECT_EQ(shown->selectedProject(), c.selected) << c.what;
        if (c.selected) {
            const QList<QVariantMap> chips = shown->chipRows();
            const auto chosen = std::find_if(chips.begin(), chips.end(), [](const QVariantMap& chip) {
                return chip.value(QStringLiteral("chosen")).toBool();
            });
            // The iterator is read next, so the test must stop if no chip is marked as chosen.
            ASSERT_NE(chosen, chips.end()) << c.what;
            EXPECT_EQ(chosen->value(QStringLiteral("id")).toString(), uuidText(*c.selected)) << c.what;
        }
    }
}

TEST_F(QuickRenameEditorTest, ValidNamesOnly) {
    // Without a project the reason for the dimmed suggest button is present throughout, so
    // blockedReason() begins with it even for a valid name.
    const auto shown = editor(QStringLiteral("/in/poster.png"), std::nullopt);
    struct Case {
        QString name;
        bool valid;
    };
    // The extension is compared with its case, so poster2.PNG is refused. A leading space already
    // makes " poster.png" a different name, and it is accepted.
    const std::vector<Case> cases{
        {"poster.png", false},  {"new/poster.png", false}, {"new:poster.png", false},
        {"poster2.PNG", false}, {"poster2", false},        {"", false},
        {"poster2.png", true},  {" poster.png", true},
    };
    const QString noProject = QStringLiteral("Chọn job để dùng cấu trúc tên của thư mục nhé.");
    const QString refused = QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.");
    for (const Case& c : cases) {
        shown->setName(c.name);
        EXPECT_EQ(shown->valid(), c.valid) << c.name.toStdString();
        EXPECT_EQ(shown->canApply(), c.valid) << c.name.toStdString();
        // An unchanged name says it is the same; a typed one that cannot be given says so.
        const QString why = c.valid                                  ? QString()
                            : c.name == QStringLiteral("poster.png") ? QStringLiteral("\nTên mới giống tên hiện tại.")
                                                                     : u'\n' + refused;
        EXPECT_EQ(shown->blockedReason(), noProject + why) << c.name.toStdString();
    }
}

TEST_F(QuickRenameEditorTest, LabelsFollowTheLayoutAndTheDryRun) {
    struct Case {
        bool dryRun;
        bool compact;
        QString apply;
        QString suggest;
        QString scan;
    };
    // The compact layout shortens the suggest and scan labels. The apply label is shortened in a
    // dry run alone, since "Đổi tên" serves both layouts.
    const std::vector<Case> cases{
        {false, false, "Đổi tên", "Gợi ý tên", "Đọc chữ ảnh"},
        {false, true, "Đổi tên", "Gợi ý", "Đọc chữ"},
        {true, false, "Thử tên mới", "Gợi ý tên", "Đọc chữ ảnh"},
        {true, true, "Thử tên", "Gợi ý", "Đọc chữ"},
    };
    for (const Case& c : cases) {
        snapshot.state.settings.dryRun = c.dryRun;
        viewModel->apply(snapshot);
        // A pdf without a project starts no reading, so the scan label is not replaced by the one
        // for a running scan.
        const auto shown = editor(QStringLiteral("/in/brief.pdf"), std::nullopt, {}, c.compact);
        EXPECT_EQ(shown->applyLabel(), c.apply);
        EXPECT_EQ(shown->suggestLabel(), c.suggest);
        EXPECT_EQ(shown->scanLabel(), c.scan);
    }
}

// The two ways to rename differ on purpose: apply(), behind the button, refuses while a reading
// runs, but submit(), behind Return, goes ahead with the typed name.
TEST_F(QuickRenameEditorTest, ReturnRenamesWhileAReadingRunsButTheButtonWaits) {
    const auto shown = editor(QStringLiteral("/in/LM-Post15.png"), lumen.id, QStringLiteral("Working"));
    ASSERT_TRUE(shown->ocrBusy());
    shown->setName(QStringLiteral("LM-Post16.png"));
    EXPECT_FALSE(shown->canApply());
    shown->apply();
    EXPECT_FALSE(script->methods().contains(QStringLiteral("directRenamePlan")));

    shown->submit();
    ASSERT_EQ(script->methods().count(QStringLiteral("directRenamePlan")), 1);
    // The newest call holds the request: the file under its old name, paired with the new name.
    const auto& asked = script->arguments<std::pair<FileRecord, QString>>(script->calls.size() - 1);
    EXPECT_EQ(asked.first.filename(), QStringLiteral("LM-Post15.png"));
    EXPECT_EQ(asked.second, QStringLiteral("LM-Post16.png"));

    // The view model is busy with it now: a second Return asks for nothing.
    shown->submit();
    EXPECT_EQ(script->methods().count(QStringLiteral("directRenamePlan")), 1);
}

TEST_F(QuickRenameEditorTest, ACategoryChangeProposesAgain) {
    const FilePath exports = FilePath::absolute("/p/Lumen/Export");
    // The rule covers Export alone, so the first proposal for Working is still the standardised
    // name.
    saveRule(exports, FolderNamingRule{"LM", "Final", "Cut", 1, true});
    const auto shown = editor(QStringLiteral("/in/summer post 15.pdf"), lumen.id, QStringLiteral("Working"));
    EXPECT_EQ(shown->name(), QStringLiteral("LM-Post15-Summer.pdf"));
    // A typed name does not survive a change of category, because the new proposal replaces it.
    shown->setName(QStringLiteral("typed.pdf"));
    shown->setSortingCategory(QStringLiteral("Export"));
    EXPECT_EQ(shown->name(), QStringLiteral("LM-Final-Cut1.pdf"));

    // Without a project a change proposes nothing.
    const auto bare = editor(QStringLiteral("/in/summer post 15.pdf"), std::nullopt, QStringLiteral("Working"));
    bare->setSortingCategory(QStringLiteral("Export"));
    EXPECT_EQ(bare->name(), QStringLiteral("summer post 15.pdf"));
    EXPECT_FALSE(bare->notice().has_value());
}

TEST_F(QuickRenameEditorTest, ChipsListTheProjectsInUseAndAChipProposes) {
    harbor.status = ProjectStatus::archived;
    // The snapshot still holds Harbor as it was in use. Adding the archived copy and erasing index
    // 1 turns Lumen, Harbor, archived Harbor into Lumen, archived Harbor.
    snapshot.state.projects.push_back(harbor);
    snapshot.state.projects.erase(snapshot.state.projects.begin() + 1);
    viewModel->apply(snapshot);
    const auto shown = editor(QStringLiteral("/in/summer post 15.pdf"), std::nullopt, QStringLiteral("Working"));
    // The model is fetched once and read again after the choice, so the chosen mark has to change
    // in this same model.
    const KeyedListModel& chips = *shown->chips();
    ASSERT_EQ(chips.count(), 1);
    EXPECT_EQ(chips.get(0).value(QStringLiteral("name")).toString(), QStringLiteral("Lumen"));
    EXPECT_FALSE(chips.get(0).value(QStringLiteral("chosen")).toBool());

    shown->chooseProject(uuidText(lumen.id));
    EXPECT_TRUE(chips.get(0).value(QStringLiteral("chosen")).toBool());
    EXPECT_EQ(shown->name(), QStringLiteral("LM-Post15-Summer.pdf"));
    EXPECT_TRUE(shown->canSuggest());
}

// The recognizer owns the promise and outlives the editor, so the answer arrives with nobody left
// to take it. The test passes by getting to its end without touching the destroyed editor.
TEST_F(QuickRenameEditorTest, AReadingThatEndsAfterItsEditorIsGoneTouchesNothing) {
    auto shown = editor(QStringLiteral("/in/LM-Post15.png"), lumen.id, QStringLiteral("Working"));
    ASSERT_TRUE(shown->ocrBusy());
    shown.reset();
    recognizer->answer({"POSTER 12"});
    QCoreApplication::processEvents();
    SUCCEED();
}

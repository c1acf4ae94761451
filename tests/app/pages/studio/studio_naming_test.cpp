/*
 * Drives the studio page's renaming tools, for one file and for a batch, with a scripted engine. A
 * review makes three calls in turn, for the folder's plan, a snapshot and a preview of the checks,
 * and each must be answered before the next can be; only then can a second submit start the run.
 * The fixture's snapshot stands for the engine's state and takes over every snapshot given as an
 * answer, so later answers build on earlier ones. The folder naming rules compute the plans, so
 * the expected numbers follow from the file names in the inventory.
 */
#include "app/pages/studio/studio_page.h"

#include "../../view_model/view_model_harness.h"

#include "core/studio/folder_naming.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

using FolderPlanCall = std::tuple<Uuid, FilePath, std::vector<FileRecord>, FolderNamingRule>;

// A file written `hoursAgo` before the test's clock: the list shows the newest first.
FileRecord candidateFile(const QString& path, double hoursAgo = 1) {
    const FilePath url = FilePath::absolute(path);
    // The counter lives across calls, so no two records share an identity. Two calls of
    // exportFiles() therefore give the same paths with different inodes.
    static std::uint64_t inode = 500;
    // The offset is turned into seconds: 0.5 hours is 1800, which puts that file at 11:30 against
    // a clock of 12:00.
    const Instant modified = localTime(2024, 5, 10, 12, 0) - hoursAgo * 3600;
    return FileRecord{url, url.parent(), FileIdentity{1, ++inode, 4096, modified}, std::nullopt, std::nullopt};
}

} // namespace

// The page renaming files of Lumen's Export folder, with an engine that answers as the real one
// does: the folder's plan made by the folder naming rules, the rule stored with it, and a run that
// renames, journals, lists the renamed file and moves the folder's number on.
class StudioPageRenameTest : public ViewModelTest {
protected:
    void SetUp() override {
        viewModel = started();
        // The alias is what the expected names start with, and the detail set below is their last
        // part before the number: LM, Export and Post give LM-Export-Post5.png.
        lumen.aliases = QStringList{"LM"};
        snapshot.state.projects = {lumen};
        snapshot.state.settings.namingDetail = QStringLiteral("Post");
        // The project has to be in the view model before the page can select it, and selecting it
        // is what asks for the inventory answered at the end.
        viewModel->apply(snapshot);
        page = std::make_unique<StudioPage>();
        page->setViewModel(viewModel.get());
        page->appear();
        page->selectProject(lumen.id);
        answer(QStringLiteral("loadInventory"), inventoryOf(exportFiles()));
    }

    // Three files of Export and, newest of all, one numbered name already there: the list shows
    // LM-Export-Post4.png, c, b, a.
    std::vector<FileRecord> exportFiles() const {
        return {candidateFile("/p/Lumen/Export/a.png", 3), candidateFile("/p/Lumen/Export/b.jpg", 2),
                candidateFile("/p/Lumen/Export/c.png", 1), candidateFile("/p/Lumen/Export/LM-Export-Post4.png", 0.5)};
    }

    Snapshot inventoryOf(std::vector<FileRecord> files) {
        // Works on a copy; the fixture's own snapshot changes only when this one is given as an
        // answer.
        Snapshot answer = snapshot;
        answer.inventory = std::move(files);
        answer.inventoryProject = lumen.id;
        return answer;
    }

    // Answers the last call of `method` and remembers a snapshot as the engine's state.
    template <class T>
    void answer(const QString& method, T value) {
        // The latest call of that name is answered, because a test may ask for the same thing
        // several times. Without one the index is -1 and the assertion leaves this helper, though
        // not the test that called it.
        const qsizetype call = script->methods().lastIndexOf(method);
        ASSERT_GE(call, 0) << "no " << method.toStdString() << " was asked for";
        // The copy is kept before the value is moved into the script on the next line; the other
        // way round would remember a moved-from snapshot.
        if constexpr (std::is_same_v<T, Snapshot>) snapshot = value;
        script->answer(size_t(call), std::move(value));
        // Lets waiting events run, so that the page has reacted and its follow-up call exists
        // before the next answer looks for it.
        QCoreApplication::processEvents();
    }

    // The engine's side of a review: the plan by the rule, the rule stored for the folder, the checks.
    OperationPlan answerReview(std::vector<ValidationResult> (*checks)(const OperationPlan&) = passing) {
        const qsizetype call = script->methods().lastIndexOf(QStringLiteral("folderNamingPlan"));
        // An ASSERT cannot be used here, as it returns nothing and this function returns a plan.
        EXPECT_GE(call, 0);
        // The plan is made from the arguments the page really sent, so a wrong rule or folder
        // shows up in the names that the tests compare.
        const auto [project, folder, records, rule] = script->arguments<FolderPlanCall>(size_t(call));
        const OperationPlan plan = FolderNaming::plan(records, folder, rule);
        answer(QStringLiteral("folderNamingPlan"), plan);
        Snapshot stored = snapshot;
        // The whole map is replaced, so after a review the reviewed folder's rule is the only one
        // stored.
        stored.studio.namingRules = std::map<QString, FolderNamingRule>{{FolderNaming::key(project, folder), rule}};
        answer(QStringLiteral("snapshot"), stored);
        answer(QStringLiteral("preview"), checks(plan));
        return plan;
    }

    // A real run of a one-file plan: the file renamed on disk and in the inventory, the operation
    // journaled as completed, the folder's number moved past the one used.
    void answerRun(const OperationPlan& plan) {
        const PlannedOperation& rename = plan.operations.front();
        Snapshot ran = snapshot;
        ran.history.push_back(journalEntry(rename, OperationStatus::completed));
        for (FileRecord& file : ran.inventory) {
            // Only the path changes. Identity and modification time stay, so the renamed file
            // keeps its place in a list sorted by time.
            if (file.url == rename.source) file.url = rename.destination;
        }
        auto rules = ran.studio.namingRules.value_or(std::map<QString, FolderNamingRule>{});
        // Every stored rule moves on by one, which is right because answerReview leaves just the
        // one for the folder. After a run that used 5 the stored number is 6.
        for (auto& [key, rule] : rules) rule.nextNumber += 1;
        ran.studio.namingRules = rules;
        answer(QStringLiteral("run"), ran);
    }

    // Export chosen, `open` previewed (which loads the folder's rule), numbering on.
    void numberedInExport(const QString& open = {}) {
        page->selectFolder(QStringLiteral("Export"));
        if (!open.isEmpty()) page->files()->openFile(open);
        page->naming()->setAutoNumber(true);
    }

    // Declared before the page, and so destroyed after it: the page is given a bare pointer to
    // this object.
    std::unique_ptr<KivoViewModel> viewModel;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Snapshot snapshot = liveRun();
    std::unique_ptr<StudioPage> page;
};

TEST_F(StudioPageRenameTest, TypingAPartRestartsTheNumberButTheStepperAndSwitchDoNot) {
    numberedInExport();
    ASSERT_EQ(page->naming()->renamePurpose(), "Export");
    // LM-Export-Post4.png is already in the folder, so the next free number is 5.
    EXPECT_EQ(page->naming()->start(), 5);

    page->naming()->setStart(9);
    EXPECT_EQ(page->naming()->start(), 9);
    // The switch raises a number only to the folder's next free one; 9 is past it.
    page->naming()->setAutoNumber(false);
    page->naming()->setAutoNumber(true);
    EXPECT_EQ(page->naming()->start(), 9);

    // No file is named with Cover, so numbering begins at 1. Going back to Export gives 5 again
    // and not the 9 set by hand, because typing a part computes the number anew.
    page->naming()->draftField(QStringLiteral("purpose"), QStringLiteral("Cover"));
    EXPECT_EQ(page->naming()->start(), 1);
    page->naming()->draftField(QStringLiteral("purpose"), QStringLiteral("Export"));
    EXPECT_EQ(page->naming()->start(), 5);
    EXPECT_EQ(viewModel->workspace().rule->nextNumber, 5);
}

TEST_F(StudioPageRenameTest, APartTypedWithSpacesReadsBackTrimmed) {
    numberedInExport();
    page->naming()->draftField(QStringLiteral("purpose"), QStringLiteral("  Export "));
    // The field keeps what was typed while the draft gives the trimmed form, so a space can still
    // be typed in the middle of a text without being taken away.
    EXPECT_EQ(page->naming()->renamePurpose(), "  Export ");
    EXPECT_EQ(page->naming()->draftPurpose(), "Export");

    // Drafting another part writes the trimmed purpose back to the field. Untrimmed, it would not
    // match the existing name and the number would not be 5.
    page->naming()->draftField(QStringLiteral("detail"), QStringLiteral("Post"));
    EXPECT_EQ(page->naming()->renamePurpose(), "Export");
    EXPECT_EQ(page->naming()->start(), 5);
    // The number is not one of the parts that can be drafted by name; this must leave it alone.
    page->naming()->draftField(QStringLiteral("nextNumber"), QStringLiteral("7"));
    EXPECT_EQ(page->naming()->start(), 5);
}

TEST_F(StudioPageRenameTest, WithoutAFolderThePreviewedFilesFolderCountsAndWithNeitherTheStartStays) {
    page->naming()->setAutoNumber(true);
    page->naming()->setRenamePurpose(QStringLiteral("Export"));
    // No folder is selected here, so the folder to number in comes from the previewed file, and
    // the 4 found there leads to 5.
    page->inspector()->setPreviewIDText(QStringLiteral("/p/Lumen/Export/a.png"));
    page->naming()->draftField(QStringLiteral("detail"), QStringLiteral("Post"));
    EXPECT_EQ(page->naming()->start(), 5);

    page->inspector()->setPreviewIDText(QString());
    // With no folder and no preview there is nothing to count in, so a typed part is still taken
    // but the number set by hand stays at 7.
    page->naming()->setStart(7);
    page->naming()->draftField(QStringLiteral("detail"), QStringLiteral("Box"));
    EXPECT_EQ(page->naming()->renameDetail(), "Box");
    EXPECT_EQ(page->naming()->start(), 7);
}

TEST_F(StudioPageRenameTest, ReviewingNeedsAProject) {
    page->selectProject(std::nullopt);
    // Counted after the project is dropped, so that a call made by the selection itself does not
    // disturb the comparison.
    const qsizetype before = script->methods().size();
    page->naming()->reviewSingle(exportFiles()[0]);
    page->naming()->submitInline(exportFiles()[0]);
    EXPECT_EQ(script->methods().size(), before);
}

TEST_F(StudioPageRenameTest, ReturnReviewsUntilThePlanIsReadyThenRuns) {
    numberedInExport();
    // Kept in one variable, since another call of exportFiles() would give a record with a
    // different inode.
    const FileRecord c = exportFiles()[2];
    page->naming()->submitInline(c);
    ASSERT_EQ(script->methods().last(), "folderNamingPlan");
    // Read before the review is answered, because the answers bring further calls and this one
    // would no longer be the last.
    const auto [project, folder, records, rule] = script->arguments<FolderPlanCall>(script->calls.size() - 1);
    EXPECT_EQ(project, lumen.id);
    EXPECT_EQ(folder, FilePath::absolute("/p/Lumen/Export"));
    EXPECT_EQ(records, std::vector<FileRecord>{c});
    EXPECT_EQ(rule, page->currentRule());
    answerReview();
    ASSERT_TRUE(page->naming()->inlineReady(c));

    // A changed part no longer gives the reviewed name: Return reviews again.
    page->naming()->draftField(QStringLiteral("detail"), QStringLiteral("Box"));
    EXPECT_FALSE(page->naming()->inlineReady(c));
    page->naming()->submitInline(c);
    EXPECT_EQ(script->methods().last(), "folderNamingPlan");
    answerReview();

    // Ready for c, not for another file.
    EXPECT_FALSE(page->naming()->inlineReady(exportFiles()[1]));
    page->naming()->submitInline(c);
    EXPECT_EQ(script->methods().last(), "run");
}

TEST_F(StudioPageRenameTest, RenamingAFolderFileByFileWithReturnTwice) {
    // Starts at c, the second row, so the walk goes down through b and a and never meets the file
    // that already has a numbered name.
    numberedInExport(QStringLiteral("/p/Lumen/Export/c.png"));
    page->inspector()->setInlineExpanded(true);
    QStringList names;
    for (int file = 0; file < 3; ++file) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(page->previewFile().has_value());
        // Copied, because after the run the preview has moved to the next file and the journal
        // must be compared with the one that was shown.
        const FileRecord shown = *page->previewFile();
        page->inspector()->submitPreview();
        const OperationPlan plan = answerReview();
        EXPECT_TRUE(page->inspector()->hasInlinePlan());
        EXPECT_EQ(page->inspector()->inlineTarget(), page->inspector()->expectedNameText());
        EXPECT_TRUE(page->inspector()->inlineReadyNow());
        names.append(page->inspector()->inlineTarget());
        // The second submit finds a ready plan for this file and runs it; the first one could only
        // review.
        page->inspector()->submitPreview();
        answerRun(plan);
        EXPECT_EQ(viewModel->history()->entries().back().operation.source, shown.url);
        EXPECT_EQ(viewModel->history()->entries().back().status, OperationStatus::completed);
        EXPECT_TRUE(page->inspector()->inlineExpanded());
        EXPECT_FALSE(page->inspector()->hasInlinePlan());
        // After file 0 the start is 6 and after file 1 it is 7. The last file has no successor, so
        // these checks do not apply to it.
        if (file < 2) {
            // The next file, in the editing state, with the folder's next number.
            EXPECT_EQ(page->naming()->start(), 6 + file);
            EXPECT_FALSE(page->inspector()->reachedEnd());
        }
    }
    EXPECT_EQ(names, (QStringList{"LM-Export-Post5.png", "LM-Export-Post6.jpg", "LM-Export-Post7.png"}));
    EXPECT_FALSE(page->previewFile().has_value());
    EXPECT_TRUE(page->inspector()->reachedEnd());
}

TEST_F(StudioPageRenameTest, ADryRunKeepsThePlanAndSaysSo) {
    snapshot.state.settings.dryRun = true;
    viewModel->apply(snapshot);
    numberedInExport(QStringLiteral("/p/Lumen/Export/c.png"));
    page->inspector()->submitPreview();
    const OperationPlan plan = answerReview();
    page->inspector()->submitPreview();
    ASSERT_EQ(script->methods().last(), "run");
    // A dry run answers with an unchanged state: no journal entry, no renamed file, no number used
    // up.
    Snapshot dryRunAnswer = snapshot;
    answer(QStringLiteral("run"), dryRunAnswer);
    // After the dry run the page asks for the checks of the plan once more. Answering them is what
    // makes the plan ready again for a real run.
    answer(QStringLiteral("preview"), passing(plan));
    EXPECT_TRUE(page->inspector()->hasInlinePlan());
    EXPECT_TRUE(page->inspector()->inlineReadyNow());
    EXPECT_EQ(page->inspector()->previewIDText(), "/p/Lumen/Export/c.png");
    EXPECT_EQ(viewModel->error(), std::nullopt);
    EXPECT_TRUE(page->inspector()->inlineDryRunNotice().text.startsWith(
        QStringLiteral("Mô phỏng xong, chưa thay đổi tệp nào. Khi chạy thật, Kivo sẽ đổi tên 1 tệp:\nc.png → ")))
        << page->inspector()->inlineDryRunNotice().text.toStdString();
}

TEST_F(StudioPageRenameTest, TheModesExcludeEachOther) {
    page->inspector()->toggleAdvanced();
    EXPECT_TRUE(page->inspector()->inlineExpanded());
    page->inspector()->toggleDetails();
    // Opening the details closes the renaming mode; closing them below does not bring it back.
    EXPECT_FALSE(page->inspector()->inlineExpanded());
    EXPECT_TRUE(page->inspector()->inspectorDetails());
    page->inspector()->toggleDetails();
    EXPECT_FALSE(page->inspector()->inspectorDetails());
    // Both survive another file and another project.
    page->inspector()->toggleAdvanced();
    page->files()->openFile(QStringLiteral("/p/Lumen/Export/a.png"));
    page->selectProject(std::nullopt);
    EXPECT_TRUE(page->inspector()->inlineExpanded());
}

TEST_F(StudioPageRenameTest, TheBatchToolPlansTheWholeSelectionForReview) {
    numberedInExport();
    EXPECT_EQ(page->naming()->batchPreviewText(), "LM-Export-Post5.png");
    EXPECT_FALSE(page->naming()->batchCanReview());
    page->files()->setSelectedList({"/p/Lumen/Export/b.jpg", "/p/Lumen/Export/a.png"});
    // A file ticked and then hidden by a filter stays in the plan.
    page->files()->setSearch(QStringLiteral("b"));
    EXPECT_EQ(page->naming()->batchPreviewText(), "LM-Export-Post5.png");
    ASSERT_TRUE(page->naming()->batchCanReview());
    page->naming()->reviewBatch();
    ASSERT_EQ(script->methods().last(), "folderNamingPlan");
    const auto [project, folder, records, rule] = script->arguments<FolderPlanCall>(script->calls.size() - 1);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(folder, FilePath::absolute("/p/Lumen/Export"));
    // Answered step by step rather than through answerReview, so the snapshot goes back unchanged
    // and no rule is stored for the folder by the review itself.
    const OperationPlan plan = FolderNaming::plan(records, folder, rule);
    answer(QStringLiteral("folderNamingPlan"), plan);
    answer(QStringLiteral("snapshot"), snapshot);
    answer(QStringLiteral("preview"), passing(plan));
    // A batch plan belongs to the view model's review, and the inspector must not take it for the
    // inline plan of a single file.
    EXPECT_TRUE(viewModel->review()->hasPlan());
    EXPECT_FALSE(page->inspector()->hasInlinePlan());

    page->naming()->rememberFolderRule();
    EXPECT_EQ(script->methods().last(), "storeFolderRule");
}

TEST_F(StudioPageRenameTest, TheBatchToolWantsAFolderOfTheProject) {
    page->naming()->setAutoNumber(true);
    // A selection and numbering are both there, so the missing folder alone is what refuses the
    // review and the remembering. Calling them anyway must not reach the engine.
    page->files()->setSelectedList({"/p/Lumen/Export/a.png"});
    EXPECT_FALSE(page->naming()->batchCanRemember());
    EXPECT_FALSE(page->naming()->batchCanReview());
    const qsizetype before = script->methods().size();
    page->naming()->reviewBatch();
    page->naming()->rememberFolderRule();
    EXPECT_EQ(script->methods().size(), before);
}

/*
 * Drives the view model's studio actions against a scripted engine that records each call and
 * replies only when a test answers or refuses it by index. A typical test triggers an action,
 * checks the recorded method names and arguments, replies, then checks the visible state, the busy
 * flag and the error. Multi-step actions issue their next call only after the previous answer, so
 * answers have to be given in order. Indexes count from the last clearing of the script's calls,
 * which the two opening helpers do before handing over the view model. Several tests also read the
 * saved session file back to see which plan is still pending.
 */
#include "core/base/errors.h"
#include "core/operations/plan_remainder.h"
#include "view_model_harness.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace kivo;
using namespace kivo::testing;

namespace {

using RuleArguments = std::tuple<Uuid, FilePath, FolderNamingRule>;
using FolderPlanArguments = std::tuple<Uuid, FilePath, std::vector<FileRecord>, FolderNamingRule>;
using EditArguments = std::tuple<OperationPlan, Uuid, QString>;
using HandoffArguments = std::tuple<Uuid, std::vector<FileRecord>, FolderGrant>;

// Only the path and its parent vary; the identity is the same fixed value for each file. Two
// records built from the same path therefore compare equal, which lets tests rebuild an expected
// argument instead of keeping the first record.
FileRecord studioFile(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
}

// The rule is only handed to the engine and compared. The plans' file names are written by hand,
// so changing a value here does not change any destination.
const FolderNamingRule cafeRule{QStringLiteral("CAFE"), QStringLiteral("Menu"), QStringLiteral("Spring"), 3, true};

// Snapshot holding one naming rule. Its key is the project's id text directly followed by the
// folder's path, so the same folder under another project is another entry.
Snapshot withStoredRule(const Uuid& projectID, const FilePath& folder) {
    Snapshot snapshot;
    // The rules are optional in the snapshot, so the map has to be created before the next line
    // dereferences it.
    snapshot.studio.namingRules.emplace();
    (*snapshot.studio.namingRules)[uuidText(projectID) + folder.path()] = cafeRule;
    return snapshot;
}

// The files and the project they belong to are set together because a handoff compares that
// project with its own. Passing another id here imitates an inventory loaded for a different
// project.
Snapshot withInventory(const Uuid& projectID, std::vector<FileRecord> files) {
    Snapshot snapshot;
    snapshot.inventory = std::move(files);
    snapshot.inventoryProject = projectID;
    return snapshot;
}

} // namespace

// Fixture for the studio tests. GoogleTest builds a new object per test, so the project id and
// both plans are fresh each time and a test may copy or alter them freely.
class StudioTest : public ViewModelTest {
protected:
    // Opens `opened` as the review plan through a smart rename, answering both calls.
    std::unique_ptr<KivoViewModel> withReview(const OperationPlan& opened) {
        auto viewModel = started();
        viewModel->studioRename()->prepareSmartRename(project, {studioFile("/jobs/Cafe/Working/IMG_0001.png")});
        // A smart rename takes two answers: first the plan, then the checks of that plan.
        script->answer(0, opened);
        script->answer(1, passing(opened));
        // Forgets the setup calls so that the test's own first call has index 0 and the list of
        // methods holds nothing from here.
        script->calls.clear();
        return viewModel;
    }

    // Opens `opened` inline in the studio's list with the given checks, answering every call.
    std::unique_ptr<KivoViewModel> withInlinePlan(const OperationPlan& opened, std::vector<ValidationResult> checks) {
        auto viewModel = started();
        viewModel->studioRename()->prepareFolderRename(project, folder, {studioFile("/jobs/Cafe/Working/IMG_0001.png")},
                                                       cafeRule, true);
        // An inline folder rename takes three answers: the naming plan, a snapshot, then the
        // checks. The plan becomes the studio's plan only with the third, so leaving one out would
        // hand over a view model that is still busy.
        script->answer(0, opened);
        script->answer(1, Snapshot{});
        // The checks may be empty or blocking: the plan opens all the same, and it is running it
        // that depends on them.
        script->answer(2, std::move(checks));
        script->calls.clear();
        return viewModel;
    }

    Uuid project = newUuid();
    FilePath folder = FilePath::absolute("/jobs/Cafe/Working");
    // Two operations, so that a test can edit or block the second and notice if the first was
    // touched instead.
    OperationPlan review = planOf({fileRename("/jobs/Cafe/Working/IMG_0001.png", "/jobs/Cafe/Working/CAFE-01.png"),
                                   fileRename("/jobs/Cafe/Working/IMG_0002.png", "/jobs/Cafe/Working/CAFE-02.png")});
    // Shares no source or destination with the review plan, so a comparison tells which of the two
    // is open.
    OperationPlan folderPlan =
        planOf({fileRename("/jobs/Cafe/Working/IMG_0003.png", "/jobs/Cafe/Working/CAFE-Menu-Spring03.png")});
};

// An action asked for while another is under way is dropped, not queued: after the rule is stored,
// the list holds one openReference, the one asked for afterwards. Both an answer and a refusal
// must release the busy flag.
TEST_F(StudioTest, AFolderRuleAndAReferenceGoThroughTheCommonRunner) {
    auto viewModel = started();
    viewModel->studioRename()->saveFolderRule(project, folder, cafeRule);
    viewModel->openReference(studioFile("/jobs/Cafe/brief.pdf")); // dropped: the rule is being stored
    ASSERT_EQ(script->methods(), QStringList{"storeFolderRule"});
    EXPECT_EQ(script->arguments<RuleArguments>(0), (RuleArguments{project, folder, cafeRule}));
    script->answer(0, withStoredRule(project, folder));
    EXPECT_EQ(viewModel->studio().namingRules, withStoredRule(project, folder).studio.namingRules);
    EXPECT_FALSE(viewModel->busy());

    viewModel->openReference(studioFile("/jobs/Cafe/brief.pdf"));
    ASSERT_EQ(script->methods(), (QStringList{"storeFolderRule", "openReference"}));
    EXPECT_EQ(script->arguments<FileRecord>(1), studioFile("/jobs/Cafe/brief.pdf"));
    // A refusal's text becomes the error word for word.
    script->refuse(1, QStringLiteral("No application could open this file."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("No application could open this file."));
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(StudioTest, WithoutAnEngineNoActionCallsItOrShowsAPanel) {
    int panels = 0;
    panel = [&](const FolderPanel&) -> std::optional<FilePath> {
        ++panels;
        // Returns a folder instead of a cancel, so that a handoff which wrongly opened the panel
        // would go on rather than stop quietly here.
        return temp / "Exports";
    };
    // Uses make() rather than started(), since the start has to fail here.
    auto viewModel = make();
    script->startFails(QStringLiteral("locked"));
    // Lets pending events run so that the failed start has been handled before the actions are
    // tried.
    QCoreApplication::processEvents();

    viewModel->studioRename()->saveFolderRule(project, folder, cafeRule);
    // Empty file lists are enough here, as no action may get as far as looking at them.
    viewModel->studioRename()->prepareFolderRename(project, folder, {}, cafeRule, true);
    viewModel->studioRename()->setPlan(folderPlan);
    viewModel->studioRename()->execute(std::nullopt);
    viewModel->studioRename()->prepareSmartRename(project, {});
    viewModel->openReference(studioFile("/jobs/Cafe/brief.pdf"));
    viewModel->duplicates()->trash(studioFile("/a.png"), studioFile("/b.png"));
    viewModel->handoff()->create(project);
    viewModel->duplicates()->find(project, std::nullopt);
    // One check covers every action above, as any call that reached the engine would be listed by
    // its method name.
    EXPECT_TRUE(script->methods().isEmpty());
    EXPECT_EQ(panels, 0);
    EXPECT_FALSE(viewModel->busy());
    EXPECT_FALSE(viewModel->duplicates()->busy());
    EXPECT_TRUE(viewModel->duplicates()->groups().empty());
}

// The search's answers, each under the token it started with.
TEST_F(StudioTest, AnInlineRenameWithoutPassingChecksCallsNothing) {
    struct Case {
        const char* name;
        std::function<std::vector<ValidationResult>(const OperationPlan&)> checks;
    };
    // An empty list must count as not checked rather than as nothing blocked, so both cases have
    // to end the same way: no run call and no busy state.
    const std::vector<Case> cases = {
        {"no checks", [](const OperationPlan&) { return std::vector<ValidationResult>{}; }},
        {"a blocked check",
         [](const OperationPlan& plan) { return blocking(plan, 0, QStringLiteral("Destination already exists.")); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = withInlinePlan(folderPlan, test.checks(folderPlan));
        viewModel->studioRename()->execute(QStringLiteral("/jobs/Cafe/Working/IMG_0004.png"));
        EXPECT_TRUE(script->methods().isEmpty());
        EXPECT_FALSE(viewModel->busy());
    }
}

// A simulated run changes nothing and is no failure: the plan stays with fresh checks and says, as the
// plan sheet's simulation does, what a real run would do, until the plan changes; the reasons of what
// would not run stay on the plan's own lines.
TEST_F(StudioTest, AnInlineRenameThatOnlySimulatedStaysOpenAndSaysWhatARealRunWouldDo) {
    // One dry run and its expected notice: `issues` goes into the run's answer, `fresh` answers
    // the new checks that follow, and `told` is the whole text shown.
    struct Case {
        const char* name;
        QStringList issues;
        std::vector<ValidationResult> fresh;
        QString told;
    };
    // In the first case the one passing operation gives a count of 1 and a line with the old name,
    // the folder and the new name. In the second the notice only counts the 1 file that cannot
    // run; the reason itself is left out, as it stays in the checks.
    const std::vector<Case> cases = {
        {"it would rename",
         {},
         passing(folderPlan),
         "Mô phỏng xong, chưa thay đổi tệp nào. Khi chạy thật, Kivo sẽ đổi tên 1 tệp:\nIMG_0003.png → Working / "
         "CAFE-Menu-Spring03.png\nChuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này."},
        {"it would not",
         {QStringLiteral("IMG_0003.png: Source changed after review.")},
         blocking(folderPlan, 0, QStringLiteral("Source changed after review.")),
         "Mô phỏng xong, chưa thay đổi tệp nào. Chưa có tệp nào chạy được.\n1 tệp chưa chạy được; lý do ở từng dòng "
         "bên dưới."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = withInlinePlan(folderPlan, passing(folderPlan));
        // This id changes when a rename completes and the studio moves on, so it is kept to show
        // that a simulation leaves it alone.
        const Uuid advanced = viewModel->studioRename()->advanced();
        viewModel->studioRename()->execute(QStringLiteral("/jobs/Cafe/Working/IMG_0004.png"));
        ASSERT_EQ(script->methods(), QStringList{"run"});
        EXPECT_EQ(script->arguments<OperationPlan>(0), folderPlan);
        // The second argument lists the indexes of the operations done, none here, and the third
        // marks the run as simulated.
        script->answer(0, runOutcome(folderPlan, {}, true, test.issues));
        // The dry run's answer alone does not end the action: the same plan is checked again, and
        // the view model stays busy until those checks arrive.
        ASSERT_EQ(script->methods(), (QStringList{"run", "preview"}));
        EXPECT_EQ(script->arguments<OperationPlan>(1), folderPlan);
        script->answer(1, test.fresh);

        EXPECT_EQ(viewModel->studioRename()->plan(), folderPlan);
        EXPECT_EQ(viewModel->studioRename()->checks(), test.fresh);
        // Holds for the second case too: issues reported by a simulation go to the notice and the
        // checks, not to the error.
        EXPECT_EQ(viewModel->error(), std::nullopt) << "no alert";
        EXPECT_EQ(viewModel->studioRename()->dryRunNotice().text, test.told);
        EXPECT_EQ(viewModel->studioRename()->advanced(), advanced);
        EXPECT_FALSE(viewModel->actionFeedback());
        EXPECT_FALSE(viewModel->busy());

        viewModel->studioRename()->setPlan(std::nullopt);
        EXPECT_FALSE(viewModel->studioRename()->dryRunNotice().shown) << "about the plan as it ran";
    }
}

// A real run that renamed only part of the plan: the renames done leave it, the refused one stays
// under a new id from the engine, as the journal holds the old one, with its reason naming the file.
TEST_F(StudioTest, AnInlineRenameDoneInPartKeepsOnlyWhatWasNotRenamed) {
    const OperationPlan plan =
        planOf({fileRename("/jobs/Cafe/Working/IMG_0003.png", "/jobs/Cafe/Working/CAFE-03.png"),
                fileRename("/jobs/Cafe/Working/IMG_0004.png", "/jobs/Cafe/Working/CAFE-04.png")});
    auto viewModel = withInlinePlan(plan, passing(plan));
    viewModel->studioRename()->execute(std::nullopt);
    const QString changed = QStringLiteral("Source changed since the plan was created. File left untouched.");
    // Index 0 was renamed in a real run; the second operation gets its refusal as a journal entry
    // on the next line. The remainder is worked out from that history, so without the entry there
    // would be no reason to report.
    Snapshot ran = runOutcome(plan, {0}, false, {});
    ran.history.push_back(refusedEntry(plan.operations[1], changed));
    script->answer(0, ran);

    // After a real run that left something over, the engine is asked for the remainder before any
    // new checks, and it is given the whole original plan.
    ASSERT_EQ(script->methods(), (QStringList{"run", "remainder"}));
    EXPECT_EQ(script->arguments<OperationPlan>(1), plan);
    // Worked out once and then used both as the answer and as the expectation. The remaining
    // operation gets a new id, so a second computation need not equal this one.
    const OperationPlan rest = PlanRemainder::of(plan, ran.history, now).plan;
    script->answer(1, rest);
    ASSERT_EQ(script->methods().last(), QStringLiteral("preview"));
    EXPECT_EQ(script->arguments<OperationPlan>(2), rest);
    script->answer(2, blocking(rest, 0, changed));

    ASSERT_EQ(viewModel->studioRename()->plan(), rest);
    ASSERT_EQ(rest.operations.size(), 1u);
    EXPECT_EQ(rest.operations[0].source, plan.operations[1].source);
    EXPECT_NE(rest.operations[0].id, plan.operations[1].id);
    EXPECT_EQ(viewModel->studioRename()->checks(), blocking(rest, 0, changed));
    // The message is the source's file name, a colon and the journal's reason, so the user can
    // tell which file was left.
    EXPECT_EQ(viewModel->error(), "IMG_0004.png: " + changed);
    EXPECT_FALSE(viewModel->busy());
}

// The plan was closed while the dry run or its new checks were under way: it stays closed.
// The program ended amid an inline rename: the next start's scan finds the journal holding the first
// rename done and the others never begun. The studio keeps only those two, and its alert says how far
// the run got, in the words of renames, as does the start's notice.
TEST_F(StudioTest, AnInlineRenameCutShortByTheProgramsEndKeepsWhatItDidNotDoAndSaysSo) {
    const OperationPlan plan =
        planOf({fileRename("/jobs/Cafe/Working/IMG_0003.png", "/jobs/Cafe/Working/CAFE-03.png"),
                fileRename("/jobs/Cafe/Working/IMG_0004.png", "/jobs/Cafe/Working/CAFE-04.png"),
                fileRename("/jobs/Cafe/Working/IMG_0005.png", "/jobs/Cafe/Working/CAFE-05.png")});
    auto viewModel = withInlinePlan(plan, passing(plan));
    Snapshot scanned = runOutcome(plan, {0}, false, {});
    // Operations 1 and 2 get failed entries. Together with operation 0, which is done, this makes
    // the 1 renamed and 2 remaining files that the alert counts.
    for (const size_t at : {size_t(1), size_t(2)}) {
        scanned.history.push_back(JournalEntry{
            plan.operations[at], now, OperationStatus::failed,
            QStringLiteral("Interrupted before this operation ran. File left in place."), OperationOutcome::failed});
    }
    // The plan is still open in the studio when the scan's history arrives, and it is that history
    // which cuts the plan down from three operations to two.
    viewModel->scan();
    script->answer(0, scanned);

    const OperationPlan rest = PlanRemainder::of(plan, scanned.history, now).plan;
    ASSERT_EQ(rest.operations.size(), 2u);
    ASSERT_TRUE(viewModel->studioRename()->plan());
    // The test never hands its own remainder to the view model here, and new ids are given to what
    // remains, so only the destinations are compared, not the whole plans.
    EXPECT_EQ(destinations(*viewModel->studioRename()->plan()), destinations(rest));
    EXPECT_EQ(viewModel->error(), "Lượt đổi tên trước bị gián đoạn: đã đổi tên 1 tệp, còn 2 tệp chưa đổi tên. Các tệp "
                                  "còn lại ở đây để làm nốt.");
    EXPECT_EQ(viewModel->history()->startNotice(), viewModel->error()) << "told on the studio and the sorting page";
    EXPECT_TRUE(script->methods().contains(QStringLiteral("preview"))) << "and checked again";
}

// Closing can happen at two points of a dry run: before the run answers, or before the checks that
// follow it. In both the late answer must end the action without reopening the plan or raising an
// error.
TEST_F(StudioTest, AnInlineRenameClosedDuringItsRunIsNotBroughtBack) {
    for (const bool closedDuringRun : {true, false}) {
        SCOPED_TRACE(closedDuringRun ? "closed during the run" : "closed during the checks");
        auto viewModel = withInlinePlan(folderPlan, passing(folderPlan));
        viewModel->studioRename()->execute(std::nullopt);
        if (closedDuringRun) {
            viewModel->studioRename()->setPlan(std::nullopt);
        }
        script->answer(0, runOutcome(folderPlan, {}, true, {}));
        if (!closedDuringRun) {
            ASSERT_EQ(script->methods(), (QStringList{"run", "preview"}));
            viewModel->studioRename()->setPlan(std::nullopt);
            // The late checks block on purpose. They differ from the passing ones held since
            // before the run, so the comparison below would show it if they had been taken in.
            script->answer(1, blocking(folderPlan, 0, QStringLiteral("Source changed after review.")));
        } else {
            // With the plan gone there is nothing to check again, so the run's answer leads to no
            // preview call.
            EXPECT_EQ(script->methods(), QStringList{"run"});
        }
        EXPECT_EQ(viewModel->studioRename()->plan(), std::nullopt);
        // Closing the plan does not clear its checks; those from before the run are still there.
        EXPECT_EQ(viewModel->studioRename()->checks(), passing(folderPlan));
        EXPECT_FALSE(viewModel->error().has_value());
        EXPECT_FALSE(viewModel->busy());
    }
}

TEST_F(StudioTest, ACompletedInlineRenameMovesTheStudioOnAndSavesTheSession) {
    auto viewModel = withInlinePlan(folderPlan, passing(folderPlan));
    WorkspaceSession session = viewModel->workspace();
    // One selected path is about to be renamed and the other is not. Afterwards only the renamed
    // one may leave the selection, as its old path no longer names the file.
    session.selected = {folderPlan.operations[0].source.path(), QStringLiteral("/jobs/Cafe/Working/IMG_0009.png")};
    session.previewID = folderPlan.operations[0].source.path();
    viewModel->storeWorkspace(session);
    const Uuid advanced = viewModel->studioRename()->advanced();

    // The argument is the file to show next: once the rename completes it becomes the previewed
    // path in place of the renamed source.
    viewModel->studioRename()->execute(QStringLiteral("/jobs/Cafe/Working/IMG_0004.png"));
    script->answer(0, completedRun(folderPlan.operations));

    // A run that did everything needs neither a remainder nor new checks, so the one answer ends
    // the action.
    EXPECT_EQ(script->methods(), QStringList{"run"});
    EXPECT_EQ(viewModel->studioRename()->plan(), std::nullopt);
    EXPECT_NE(viewModel->studioRename()->advanced(), advanced);
    EXPECT_EQ(viewModel->workspace().previewID, QStringLiteral("/jobs/Cafe/Working/IMG_0004.png"));
    EXPECT_EQ(viewModel->workspace().selected, std::set<QString>{"/jobs/Cafe/Working/IMG_0009.png"});
    ASSERT_TRUE(viewModel->actionFeedback());
    EXPECT_EQ(viewModel->actionFeedback()->kind, KivoActionFeedback::Kind::rename);
    EXPECT_EQ(viewModel->actionFeedback()->name, QStringLiteral("CAFE-Menu-Spring03.png"));
    EXPECT_FALSE(viewModel->error().has_value());
    EXPECT_FALSE(viewModel->busy());

    // Read back right after the answer, with no wait for events, so the session has to be on disk
    // by the time the action ends.
    const auto saved = json::decodeDocument<WorkspaceSession>(readFile(sessionFile()));
    EXPECT_EQ(saved, viewModel->workspace());
    EXPECT_EQ(saved.pendingInline, std::nullopt);
}

TEST_F(StudioTest, ARefusedInlineRunKeepsThePlanAndItsChecks) {
    auto viewModel = withInlinePlan(folderPlan, passing(folderPlan));
    viewModel->studioRename()->execute(std::nullopt);
    // Unlike a dry run that reports issues, a refused call is an error: its text is shown, and the
    // plan keeps its old checks so that it can be run again.
    script->refuse(0, QStringLiteral("Dry run failed."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Dry run failed."));
    EXPECT_EQ(viewModel->studioRename()->plan(), folderPlan);
    EXPECT_EQ(viewModel->studioRename()->checks(), passing(folderPlan));
    EXPECT_FALSE(viewModel->busy());
}

// With the last argument false the plan goes to the review instead of the studio's own list. The
// three calls are the same as for an inline rename, and the review open until then is replaced
// only after its new checks arrive.
TEST_F(StudioTest, AFolderRenamePlanForReviewReplacesTheOpenReview) {
    auto viewModel = withReview(review);
    const std::vector<FileRecord> records = {studioFile("/jobs/Cafe/Working/IMG_0003.png")};
    viewModel->studioRename()->prepareFolderRename(project, folder, records, cafeRule, false);
    ASSERT_EQ(script->methods(), QStringList{"folderNamingPlan"});
    EXPECT_EQ(script->arguments<FolderPlanArguments>(0), (FolderPlanArguments{project, folder, records, cafeRule}));
    script->answer(0, folderPlan);
    ASSERT_EQ(script->methods(), (QStringList{"folderNamingPlan", "snapshot"}));
    // The snapshot is asked for with no messages and no issues of its own, as preparing a plan has
    // nothing to report.
    const auto& [messages, issues] = script->arguments<std::pair<QStringList, QStringList>>(1);
    EXPECT_TRUE(messages.isEmpty() && issues.isEmpty());
    script->answer(1, Snapshot{});
    ASSERT_EQ(script->methods(), (QStringList{"folderNamingPlan", "snapshot", "preview"}));
    EXPECT_EQ(script->arguments<OperationPlan>(2), folderPlan);
    script->answer(2, passing(folderPlan));

    EXPECT_EQ(viewModel->review()->plan(), folderPlan);
    EXPECT_EQ(viewModel->review()->checks(), passing(folderPlan));
    EXPECT_EQ(viewModel->studioRename()->plan(), std::nullopt);
    // The new plan is also in the session file as the pending review, where it has replaced the
    // old one.
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingReview, folderPlan);
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(StudioTest, AnInlineFolderRenameShowsTheStoredRuleThenItsChecksThenThePlan) {
    auto viewModel = withReview(review);
    // Both signals write to one list, so it shows their order, and each entry also notes what a
    // listener could read at that moment. A listener that redraws on planChanged must find the new
    // checks already in place, or it would pair the new plan with old ones.
    std::vector<QString> seen;
    QObject::connect(viewModel.get(), &KivoViewModel::studioChanged,
                     [&] { seen.push_back(viewModel->studioRename()->plan() ? "studio after plan" : "studio"); });
    QObject::connect(viewModel->studioRename(), &StudioRenameFeature::planChanged, [&] {
        seen.push_back(viewModel->studioRename()->checks() == passing(folderPlan) ? "plan after checks" : "plan");
    });
    viewModel->studioRename()->prepareFolderRename(project, folder, {}, cafeRule, true);
    script->answer(0, folderPlan);
    script->answer(1, withStoredRule(project, folder));
    EXPECT_EQ(viewModel->studio().namingRules, withStoredRule(project, folder).studio.namingRules);
    // The stored rule shows with the second answer, while the plan waits for the third.
    EXPECT_EQ(viewModel->studioRename()->plan(), std::nullopt);
    script->answer(2, passing(folderPlan));

    // Exactly two entries also means that neither signal was sent twice.
    EXPECT_EQ(seen, (std::vector<QString>{"studio", "plan after checks"}));
    EXPECT_EQ(viewModel->studioRename()->plan(), folderPlan);
    EXPECT_EQ(viewModel->review()->plan(), review); // the review stays open beside it
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingInline, folderPlan);
    EXPECT_FALSE(viewModel->busy());
}

// A refusal of the first step stops the chain: no snapshot or checks are asked for, and the open
// review keeps both its plan and its checks.
TEST_F(StudioTest, ARefusedFolderRenameChangesNothingButTheError) {
    auto viewModel = withReview(review);
    viewModel->studioRename()->prepareFolderRename(project, folder, {}, cafeRule, false);
    script->refuse(0, QStringLiteral("Chọn thư mục thuộc job đã được cấp quyền."));
    EXPECT_EQ(script->methods(), QStringList{"folderNamingPlan"});
    EXPECT_EQ(viewModel->error(), QStringLiteral("Chọn thư mục thuộc job đã được cấp quyền."));
    EXPECT_EQ(viewModel->review()->plan(), review);
    EXPECT_EQ(viewModel->review()->checks(), passing(review));
    EXPECT_EQ(viewModel->studioRename()->plan(), std::nullopt);
    EXPECT_FALSE(viewModel->busy());
}

// A plan closed while its rename plan was under way stays closed, whichever answer comes late.
TEST_F(StudioTest, AFolderRenamePlanTheUserClosedMeanwhileIsDropped) {
    struct Case {
        const char* name;
        bool inlinePlan;
        size_t closedBefore; // the answer after which the user closes the plan's slot
    };
    // Each of the two slots, review and inline, is closed before each of the three answers, which
    // makes six cases.
    const std::vector<Case> cases = {
        {"review, before the plan", false, 0},    {"review, before the snapshot", false, 1},
        {"review, before the checks", false, 2},  {"inline, before the plan", true, 0},
        {"inline, before the snapshot", true, 1}, {"inline, before the checks", true, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = withReview(review);
        // Fills the inline slot as well, so that in every case there is an open plan to close
        // while the new one is being prepared.
        viewModel->studioRename()->setPlan(review);
        viewModel->studioRename()->prepareFolderRename(project, folder, {}, cafeRule, test.inlinePlan);
        const auto close = [&] {
            if (test.inlinePlan) {
                viewModel->studioRename()->setPlan(std::nullopt);
            } else {
                viewModel->review()->dismiss();
            }
        };
        // Answers the calls in order and closes the slot just before the chosen one. With
        // closedBefore 1, the plan is answered, the slot is closed, and only then does the
        // snapshot arrive.
        for (size_t call = 0; call < 3; ++call) {
            if (call == test.closedBefore) {
                close();
            }
            // After the close the view model may stop asking, so the loop ends when no call is
            // left to answer. The test fixes the final state, not how many calls were still made.
            if (call >= script->calls.size()) {
                break;
            }
            if (call == 0) script->answer(0, folderPlan);
            if (call == 1) script->answer(1, Snapshot{});
            if (call == 2) script->answer(2, passing(folderPlan));
        }
        EXPECT_EQ(test.inlinePlan ? viewModel->studioRename()->plan() : viewModel->review()->plan(), std::nullopt);
        EXPECT_FALSE(viewModel->busy());
        EXPECT_FALSE(viewModel->error().has_value());
    }
}

TEST_F(StudioTest, APlannedRenameEditReplacesTheReviewWithTheEditedPlan) {
    auto viewModel = withReview(review);
    const Uuid operation = review.operations[1].id;
    viewModel->review()->editRename(operation, QStringLiteral("CAFE-Menu.png"));
    ASSERT_EQ(script->methods(), QStringList{"editRename"});
    EXPECT_EQ(script->arguments<EditArguments>(0), (EditArguments{review, operation, QStringLiteral("CAFE-Menu.png")}));
    // The copy keeps the plan's ids and changes one destination, which is what the engine's answer
    // looks like after an edit.
    OperationPlan edited = review;
    edited.operations[1].destination = FilePath::absolute("/jobs/Cafe/Working/CAFE-Menu.png");
    script->answer(0, edited);
    ASSERT_EQ(script->methods(), (QStringList{"editRename", "preview"}));
    EXPECT_EQ(script->arguments<OperationPlan>(1), edited);
    // The blocked check belongs to operation 1, the edited one. An edit that leads to a conflict
    // still replaces the review, so the user sees the reason beside the new name.
    const auto checks = blocking(edited, 1, QStringLiteral("Destination already exists."));
    script->answer(1, checks);
    EXPECT_EQ(viewModel->review()->plan(), edited);
    EXPECT_EQ(viewModel->review()->checks(), checks);
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingReview, edited);
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(StudioTest, ARefusedOrLatePlannedRenameEditLeavesTheReviewAsItIs) {
    auto viewModel = withReview(review);
    // The source ends in .png and the new name in .jpg; the view model passes it on, and the
    // refusal comes from the engine.
    viewModel->review()->editRename(review.operations[0].id, QStringLiteral("CAFE-01.jpg"));
    script->refuse(0, QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp."));
    EXPECT_EQ(viewModel->review()->plan(), review);
    EXPECT_EQ(viewModel->review()->checks(), passing(review));
    EXPECT_FALSE(viewModel->busy());

    viewModel->review()->editRename(review.operations[0].id, QStringLiteral("CAFE-Menu.png"));
    viewModel->review()->dismiss();
    // Index 1, because the refused edit still counts as call 0. The review was closed in between,
    // so this answer must not open it again.
    script->answer(1, review);
    EXPECT_EQ(viewModel->review()->plan(), std::nullopt);
    EXPECT_FALSE(viewModel->busy());

    viewModel->review()->editRename(review.operations[0].id, QStringLiteral("CAFE-Menu.png"));
    EXPECT_EQ(script->calls.size(), 2u); // no review is open
}

// Unlike a folder rename, no snapshot is fetched between the plan and its checks, so two answers
// open the review.
TEST_F(StudioTest, ASmartRenameOpensItsPlanForReview) {
    auto viewModel = started();
    const std::vector<FileRecord> files = {studioFile("/jobs/Cafe/Working/IMG_0001.png")};
    viewModel->studioRename()->prepareSmartRename(project, files);
    ASSERT_EQ(script->methods(), QStringList{"smartRenamePlan"});
    using SmartArguments = std::tuple<Uuid, std::vector<FileRecord>>;
    EXPECT_EQ(script->arguments<SmartArguments>(0), (SmartArguments{project, files}));
    script->answer(0, review);
    script->answer(1, passing(review));
    EXPECT_EQ(viewModel->review()->plan(), review);
}

// A page asks for its project's files as it appears, which may be while an action holds the engine
// (the start's scan, as a restored studio page appears): the request waits for that action instead of
// being dropped, and of the requests made meanwhile only the last project's files are loaded.
TEST_F(StudioTest, AnInventoryAskedForWhileBusyLoadsTheLastProjectOnceTheActionEnds) {
    auto viewModel = started();
    viewModel->scan();
    viewModel->loadInventory(newUuid());
    viewModel->loadInventory(project);
    // Neither request has reached the engine while the scan holds it.
    ASSERT_EQ(script->methods(), QStringList{"scan"});

    script->answer(0, Snapshot{});
    // The waiting load starts from the event loop rather than inside the scan's answer, so events
    // have to run. The wait ends as soon as the second call appears; 20000 milliseconds is only
    // the upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->calls.size() == 2; }, 20000));
    EXPECT_EQ(script->methods(), (QStringList{"scan", "loadInventory"}));
    EXPECT_EQ(script->arguments<Uuid>(1), project);
    script->answer(1, withInventory(project, {studioFile("/jobs/Cafe/a.png")}));
    // Gives a request wrongly kept a chance to go out before the calls are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewModel->inventoryProject(), project);
    EXPECT_EQ(script->calls.size(), 2u) << "a loaded request is not loaded again";
    EXPECT_FALSE(viewModel->busy());
}

// Asked for again while it loads (a page shown again, the refresh button), a project's files are
// loaded once; another project asked for meanwhile and then the loading one again waits for nothing.
TEST_F(StudioTest, AnInventoryAskedForAgainWhileItLoadsIsLoadedOnce) {
    auto viewModel = started();
    viewModel->loadInventory(project);
    viewModel->loadInventory(project);
    viewModel->loadInventory(newUuid());
    // Asking for the loading project again also drops the other project's waiting request, since
    // the last page shown wants what is already on its way.
    viewModel->loadInventory(project);
    ASSERT_EQ(script->methods(), QStringList{"loadInventory"});

    // The answer taken in: a request still to be made would go as the load ends.
    script->answer(0, withInventory(project, {studioFile("/jobs/Cafe/a.png")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->inventoryProject() == project && !viewModel->busy(); }, 20000));
    EXPECT_EQ(script->methods(), QStringList{"loadInventory"});

    // Repeats are merged only while the load is under way. Once it has ended, the same project is
    // fetched again, which is what makes a refresh work.
    viewModel->loadInventory(project);
    EXPECT_EQ(script->methods(), (QStringList{"loadInventory", "loadInventory"})) << "a load that ended loads again";
}

TEST_F(StudioTest, AHandoffIsOnlyOfferedForTheLoadedInventorysProject) {
    int panels = 0;
    panel = [&](const FolderPanel&) -> std::optional<FilePath> {
        ++panels;
        return std::nullopt;
    };
    auto viewModel = started();
    viewModel->handoff()->create(project); // nothing loaded
    viewModel->loadInventory(project);
    // The answer names another project than the one asked for, so the handoff must go by the
    // inventory's project and not by the last request.
    script->answer(0, withInventory(newUuid(), {studioFile("/jobs/Other/a.png")}));
    viewModel->handoff()->create(project); // another project's files
    EXPECT_EQ(panels, 0);

    viewModel->loadInventory(project);
    script->answer(1, withInventory(project, {studioFile("/jobs/Cafe/a.png")}));
    // The first attempt to reach the panel, hence the count of 1. Cancelling it is no error and
    // calls nothing.
    viewModel->handoff()->create(project); // cancelled
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(script->methods(), (QStringList{"loadInventory", "loadInventory"}));
    EXPECT_FALSE(viewModel->error().has_value());
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(StudioTest, AHandoffTakesTheChosenFolderAndTheInventoryAsItIsAfterThePanel) {
    const FilePath exports = temp / "Exports";
    makeFolder(exports);
    // The panel holds this by reference, so each part below sets what happens while it is open. It
    // must be set before a handoff is created, as calling an empty std::function throws.
    std::function<void()> whilePanelOpen;
    panel = [&](const FolderPanel&) -> std::optional<FilePath> {
        whilePanelOpen();
        return exports;
    };
    auto viewModel = started();
    viewModel->loadInventory(project);
    script->answer(0, withInventory(project, {studioFile("/jobs/Cafe/a.png")}));

    const std::vector<FileRecord> current = {studioFile("/jobs/Cafe/a.png"), studioFile("/jobs/Cafe/b.png")};
    // The inventory grows from one file to two while the panel is open. The handoff has to send
    // the two, so it must read the list after the panel returns.
    whilePanelOpen = [&] { viewModel->apply(withInventory(project, current)); };
    viewModel->handoff()->create(project);
    ASSERT_EQ(script->methods(), (QStringList{"loadInventory", "createHandoff"}));
    const auto& [asked, reviewed, grant] = script->arguments<HandoffArguments>(1);
    EXPECT_EQ(asked, project);
    EXPECT_EQ(reviewed, current);
    EXPECT_EQ(grant.displayPath, exports.path());
    EXPECT_EQ(grant.role, FolderGrant::Role::projectHome);
    script->refuse(1, QStringLiteral("Handoff limit is 20 GB per project."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Handoff limit is 20 GB per project."));
    EXPECT_FALSE(viewModel->busy());

    // Another action started while the panel was open.
    whilePanelOpen = [&] { viewModel->runner().perform(script->pendingCall()); };
    viewModel->handoff()->create(project);
    EXPECT_EQ(viewModel->error(), QStringLiteral("Kivo đang bận, hãy thử lại."));
    EXPECT_EQ(script->methods(), (QStringList{"loadInventory", "createHandoff", "pending"}));
    // Ends the pending call, or the last part would find the runner still busy.
    script->answer(2, Snapshot{});

    // A panel that fails says why.
    whilePanelOpen = [] { throw KivoError(QStringLiteral("Folder is a symbolic link.")); };
    // Puts the project's inventory back after the empty snapshot, as no panel opens unless the
    // loaded inventory is this project's.
    viewModel->apply(withInventory(project, current));
    viewModel->handoff()->create(project);
    EXPECT_EQ(viewModel->error(), QStringLiteral("Folder is a symbolic link."));
    // The exception is turned into the error text inside create, and no further call follows: the
    // three are the load, the first handoff and the pending one.
    EXPECT_EQ(script->calls.size(), 3u);
}

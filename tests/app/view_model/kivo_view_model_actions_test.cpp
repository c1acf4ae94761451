/*
 * Plays the engine for the view model: a test starts it, asks for an action, then answers or
 * refuses the recorded calls by index and looks at what the view model publishes and keeps in the
 * session file. The indexes count from 0 over all calls since started(), refused ones included, so
 * one more call shifts the numbers after it. A saved session has to be written before started(),
 * which reads it. Scans are followed as a chain, where the answer to one check sends the next, and
 * immediate renames as plan, check and run.
 */
#include "view_model_harness.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

// The session of the last run left all three plans open.
class ScanTest : public ViewModelTest {
protected:
    void SetUp() override {
        // The other session fields keep their defaults, so a plan that turns up in a test comes
        // from these three. The file has to be there before a test calls started().
        WorkspaceSession saved;
        saved.pendingSort = tray;
        saved.pendingInline = inlineRename;
        saved.pendingReview = review;
        writeFile(sessionFile(), json::encodeDocument(saved));
    }

    // The plans are members with initialisers, so they exist before SetUp() copies them into the
    // session, and the tests compare the engine's arguments with the very plans that were saved.
    OperationPlan tray = planOf({fileMove("/in/a.png", "/Cafe/Working/a.png")});
    OperationPlan inlineRename = planOf({renameTo("/Cafe/Working/Cafe-01.png")});
    // Two operations, so that a test can block or complete one of them and still see what becomes
    // of the other.
    OperationPlan review = planOf({renameTo("/Cafe/Export/Cafe-02.png"), renameTo("/Cafe/Export/Cafe-03.png")});
};

// The checks run one at a time: call 0 is the scan, calls 1, 2 and 3 are the previews of tray,
// inline rename and review, and each is sent by the answer before it. The second scan repeats this
// as calls 4 to 7.
TEST_F(ScanTest, AScanChecksTheTrayThenTheInlineRenameThenTheRestoredReview) {
    auto viewModel = started();
    EXPECT_EQ(viewModel->review()->plan(), std::nullopt); // held back until a scan has checked it

    viewModel->scan();
    // Asked while the first scan is unanswered, so it is dropped: one "scan" is recorded, not two.
    viewModel->scan();
    ASSERT_EQ(script->methods(), QStringList{"scan"});
    script->answer(0, withMessages({QStringLiteral("scanned")}));
    EXPECT_EQ(viewModel->messages(), QStringList{"scanned"});

    ASSERT_EQ(script->methods(), (QStringList{"scan", "preview"}));
    EXPECT_EQ(script->arguments<OperationPlan>(1), tray);
    // A blocked plan does not end the chain; the inline rename is checked next. With this text no
    // new planning is asked for, unlike SafetyValidator::sourceChanged further down, which brings
    // an extra asFilesAreNow call.
    script->answer(1, blocking(tray, 0, QStringLiteral("Source changed after review.")));
    ASSERT_EQ(script->methods(), (QStringList{"scan", "preview", "preview"}));
    EXPECT_EQ(script->arguments<OperationPlan>(2), inlineRename);
    script->answer(2, passing(inlineRename));
    ASSERT_EQ(script->methods(), (QStringList{"scan", "preview", "preview", "preview"}));
    EXPECT_EQ(script->arguments<OperationPlan>(3), review);
    // The view model stays busy over the whole chain, not just the scan call; it is released by
    // the answer to the last preview.
    EXPECT_TRUE(viewModel->busy());

    // Deleted files keep their place in the review with an issue each; nothing is dropped.
    const auto reviewChecks =
        blocking(review, 1, QStringLiteral("Source is missing, symbolic, or not a regular file: Cafe-03.png"));
    script->answer(3, reviewChecks);
    EXPECT_FALSE(viewModel->busy());
    // Each answer has to land on the plan it was asked for. The three results differ (tray
    // blocked, inline rename passing, review blocked at its second operation), so a mix-up would
    // show.
    EXPECT_EQ(viewModel->quickMove()->checks(), blocking(tray, 0, QStringLiteral("Source changed after review.")));
    EXPECT_EQ(viewModel->quickMove()->plan(), tray);
    EXPECT_EQ(viewModel->studioRename()->checks(), passing(inlineRename));
    EXPECT_EQ(viewModel->review()->checks(), reviewChecks);
    EXPECT_EQ(viewModel->review()->plan(), review);
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingReview, review);

    // A later scan checks the open review again too, in place: a refusal whose cause is gone no longer
    // blocks it. It is neither replaced nor trimmed.
    viewModel->scan();
    // Call 4 is the second scan. Its empty snapshot carries no history, so no plan is shortened
    // and the same three plans are checked again in the same order.
    script->answer(4, Snapshot{});
    script->answer(5, passing(tray));
    script->answer(6, passing(inlineRename));
    // Four calls for each of the two scans. An ASSERT, because the next line reads call 7 and must
    // not run without it.
    ASSERT_EQ(script->calls.size(), 8u);
    EXPECT_EQ(script->arguments<OperationPlan>(7), review);
    EXPECT_TRUE(viewModel->busy());
    script->answer(7, passing(review));
    EXPECT_EQ(viewModel->review()->checks(), passing(review));
    EXPECT_EQ(viewModel->review()->plan(), review);
    EXPECT_FALSE(viewModel->busy());
}

// The program ended while the plan sheet's renames ran: the restored sheet opens with only the rename
// the run never began, and the alert and the start's notice say how far the run got, in the words of
// renames.
TEST_F(ScanTest, ARestoredReviewCutShortOpensWithWhatItDidNotDoAndSaysSo) {
    auto viewModel = started();
    viewModel->scan();
    Snapshot reconciled;
    // The journal arrives inside the scan's answer. Of the two renames the first is completed and
    // the second failed, so 2 - 1 = 1 is left for the restored review.
    reconciled.history = {journalEntry(review.operations[0], OperationStatus::completed),
                          journalEntry(review.operations[1], OperationStatus::failed)};
    script->answer(0, reconciled);
    script->answer(1, passing(tray));
    script->answer(2, passing(inlineRename));
    ASSERT_EQ(script->methods().size(), 4u);
    // Call 3 is the review's check, after the scan and the previews of tray and inline rename. It
    // already holds the shortened plan, so the journal was applied before the check was asked for.
    const OperationPlan rest = script->arguments<OperationPlan>(3);
    ASSERT_EQ(rest.operations.size(), 1u);
    // Just the destination is compared, not the whole operation: the tray test further down
    // expects left-over operations to carry new ids.
    EXPECT_EQ(rest.operations[0].destination, review.operations[1].destination);
    const QString told =
        "Lượt đổi tên trước bị gián đoạn: đã đổi tên 1 tệp, còn 1 tệp chưa đổi tên. Các tệp còn lại ở đây để làm nốt.";
    // Read while the review's check is still unanswered: the shorter plan and its notice are on
    // disk by then, so ending the program at this point would not bring the whole plan back.
    const WorkspaceSession kept = json::decodeDocument<WorkspaceSession>(readFile(sessionFile()));
    EXPECT_EQ(kept.pendingReview, rest);
    // The notices are optional, so their presence is tested before their size; the front() below
    // needs both to hold.
    ASSERT_TRUE(kept.notices && kept.notices->size() == 1u);
    EXPECT_EQ(kept.notices->front().text, told) << "saved with the shorter plan";
    // The shortened review is opened by this answer, just as a whole one would be.
    script->answer(3, passing(rest));
    EXPECT_EQ(viewModel->review()->plan(), rest);
    EXPECT_EQ(viewModel->error(), told);
    EXPECT_EQ(viewModel->history()->startNotice(), told);
    EXPECT_EQ(viewModel->review()->resumedNotice().text, told) << "the sheet says why it is back";
    EXPECT_TRUE(viewModel->review()->leftByRun()) << "and asks before it drops what the user confirmed";
    EXPECT_FALSE(viewModel->busy());
}

// A refused scan ends the chain before its first check: no preview follows, the tray has no
// results and the review stays held back. It must also stay in the session file, since a restart
// at this point would otherwise lose it.
TEST_F(ScanTest, AFailedScanChecksNothingAndKeepsTheRestoredReviewForTheNext) {
    auto viewModel = started();
    viewModel->scan();
    script->refuse(0, QStringLiteral("Folder access expired."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Folder access expired."));
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(script->methods(), QStringList{"scan"});
    EXPECT_TRUE(viewModel->quickMove()->checks().empty());
    EXPECT_EQ(viewModel->review()->plan(), std::nullopt);
    // The held-back review is not visible in review()->plan(), so the file is the place to see
    // that it was kept.
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingReview, review);

    // A review opened before the first successful scan gives way to the restored one.
    viewModel->review()->setPlan(planOf({renameTo("/Cafe/Working/other.png")}));
    viewModel->scan();
    // The refused scan keeps index 0, so the second scan is call 1 and its three checks are calls
    // 2 to 4.
    script->answer(1, Snapshot{});
    script->answer(2, passing(tray));
    script->answer(3, passing(inlineRename));
    script->answer(4, passing(review));
    // The plan set by hand above is replaced by the restored one once the check of the latter is
    // answered.
    EXPECT_EQ(viewModel->review()->plan(), review);
}

TEST_F(ScanTest, ATrayDiscardedWhileTheScanChecksItGetsNoResults) {
    auto viewModel = started();
    viewModel->scan();
    script->answer(0, Snapshot{});
    // The tray's check, call 1, has been sent and is unanswered here. Its answer must find that
    // the plan it belongs to is gone, or results would appear beside an empty tray.
    viewModel->quickMove()->cancel();
    script->answer(1, passing(tray));
    EXPECT_EQ(viewModel->quickMove()->plan(), std::nullopt);
    EXPECT_TRUE(viewModel->quickMove()->checks().empty());
    // The scan goes on with the other plans.
    EXPECT_EQ(script->arguments<OperationPlan>(2), inlineRename);
}

// A move refused because its file changed since it was chosen is planned again by the scan as the
// file is now, in place: same plan, same operation, only what it expects of the file is new.
TEST_F(ScanTest, AScanPlansAChangedFileAgainAsItIsNow) {
    auto viewModel = started();
    viewModel->scan();
    script->answer(0, Snapshot{});
    // This refusal makes the scan ask for a new plan before it goes on. The calls become 0 scan, 1
    // preview, 2 asFilesAreNow, 3 preview of the new plan and 4 preview of the inline rename.
    script->answer(1, blocking(tray, 0, SafetyValidator::sourceChanged));
    ASSERT_EQ(script->methods(), (QStringList{"scan", "preview", "asFilesAreNow"}));
    EXPECT_EQ(script->arguments<OperationPlan>(2), tray);
    OperationPlan now = tray;
    // Copied from the tray with this one field changed, so the plan id and the operation id stay
    // the same. The numbers merely have to be recognisable.
    now.operations[0].expected = FileIdentity{7, 8, 9, Instant{}};
    script->answer(2, now);
    // The new plan is checked in its turn before the scan moves on; being planned again does not
    // count as having passed.
    ASSERT_EQ(script->methods().last(), QStringLiteral("preview"));
    EXPECT_EQ(script->arguments<OperationPlan>(3), now);
    script->answer(3, passing(now));
    EXPECT_EQ(viewModel->quickMove()->plan(), now);
    EXPECT_EQ(viewModel->quickMove()->checks(), passing(now));
    // The scan goes on with the other plans.
    EXPECT_EQ(script->arguments<OperationPlan>(4), inlineRename);
}

// The plain fixture saves no session, so no plan is open and the chain ends with the scan itself:
// no preview, and not busy after one answer.
TEST_F(ViewModelTest, AScanWithNoOpenPlanOnlyAppliesTheSnapshot) {
    auto viewModel = started();
    viewModel->scan();
    script->answer(0, withMessages({QStringLiteral("scanned")}));
    EXPECT_EQ(script->methods(), QStringList{"scan"});
    EXPECT_FALSE(viewModel->busy());
}

// Every row goes through the same three steps: a repeat while the call runs is dropped, an answer
// applies its snapshot, and a refusal becomes the error. A new action with one engine call can be
// covered by adding a row.
TEST_F(ViewModelTest, SettingsProjectAndLearningActionsRunOneEngineCallEach) {
    const Project project = Project::make(QStringLiteral("Cafe"), FilePath::absolute("/jobs/Cafe"));
    struct Case {
        // Must equal the name the script records for the engine call, which need not be the name
        // of the view model's method.
        const char* method;
        std::function<void(KivoViewModel&)> act;
    };
    const std::vector<Case> cases = {
        {"removeGrant", [](KivoViewModel& viewModel) { viewModel.settings()->removeGrant(newUuid()); }},
        {"updateSettings", [](KivoViewModel& viewModel) { viewModel.settings()->save(Settings{}); }},
        {"saveProject", [&](KivoViewModel& viewModel) { viewModel.projects()->save(project); }},
        {"newProject",
         [](KivoViewModel& viewModel) {
             // The engine call is "newProject" although the method here is create().
             viewModel.projects()->create(QStringLiteral("Tea"), {QStringLiteral("trà")});
         }},
        {"resetLearning", [](KivoViewModel& viewModel) { viewModel.settings()->resetLearning(); }},
        {"reverseFeedback", [](KivoViewModel& viewModel) { viewModel.settings()->reverseFeedback(newUuid()); }},
        {"restoreIgnored", [](KivoViewModel& viewModel) { viewModel.settings()->restoreIgnored(); }},
        {"saveStudio", [](KivoViewModel& viewModel) { viewModel.saveStudio(StudioState{}); }},
        {"loadInventory", [](KivoViewModel& viewModel) { viewModel.loadInventory(newUuid()); }},
        {"refreshNameSuggestions", [](KivoViewModel& viewModel) { viewModel.nameSuggestions()->refresh(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.method);
        // A new start for each row, with an empty list of calls, which is why the indexes below
        // begin at 0 every time.
        auto viewModel = started();
        test.act(*viewModel);
        test.act(*viewModel); // dropped while the first runs
        ASSERT_EQ(script->methods(), QStringList{QString::fromUtf8(test.method)});
        script->answer(0, withMessages({QStringLiteral("done")}));
        EXPECT_EQ(viewModel->messages(), QStringList{"done"});

        // Runs again because the answer above ended the first call; this one is therefore call 1,
        // as the dropped repeat was not recorded.
        test.act(*viewModel);
        script->refuse(1, QStringLiteral("Project is no longer available."));
        EXPECT_EQ(viewModel->error(), QStringLiteral("Project is no longer available."));
        EXPECT_FALSE(viewModel->busy());
    }
}

// Each action is run twice: refused first, which must leave no feedback, then answered, which must
// describe what was trashed or restored. In the other order the feedback of the success would hide
// a wrong one after the refusal.
TEST_F(ViewModelTest, TrashActionsDescribeWhatTheyTrash) {
    using Kind = KivoActionFeedback::Kind;
    const Project project = Project::make(QStringLiteral("Cafe"), FilePath::absolute("/jobs/Cafe"));
    struct Case {
        const char* method;
        std::function<void(KivoViewModel&)> act;
        Kind kind;
        QString name;
        bool isFolder;
    };
    // The expected name is the file's last path component, the project's name, or for the undo a
    // fixed text, since undoLast() is given no file. The project is the one row reported as a
    // folder.
    const std::vector<Case> cases = {
        {"trashFile", [](KivoViewModel& viewModel) { viewModel.trash()->send(fileRecordAt("/in/Ảnh bìa.png")); },
         Kind::trash, QStringLiteral("Ảnh bìa.png"), false},
        {"trashProject", [&](KivoViewModel& viewModel) { viewModel.projects()->trash(project); }, Kind::trash,
         project.name, true},
        {"undoLastTrash", [](KivoViewModel& viewModel) { viewModel.trash()->undoLast(); }, Kind::undo,
         QStringLiteral("Khôi phục tệp"), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.method);
        auto viewModel = started();
        test.act(*viewModel);
        ASSERT_EQ(script->methods(), QStringList{QString::fromUtf8(test.method)});
        // The refusal also frees the view model, so the same action can be asked again below as
        // call 1.
        script->refuse(0, QStringLiteral("Không còn tệp để khôi phục."));
        EXPECT_FALSE(viewModel->actionFeedback().has_value());

        test.act(*viewModel);
        script->answer(1, Snapshot{});
        ASSERT_TRUE(viewModel->actionFeedback().has_value());
        EXPECT_EQ(viewModel->actionFeedback()->kind, test.kind);
        EXPECT_EQ(viewModel->actionFeedback()->name, test.name);
        EXPECT_EQ(viewModel->actionFeedback()->count, 1);
        EXPECT_EQ(viewModel->actionFeedback()->isFolder, test.isFolder);
    }
}

// Three attempts share one script. The first stops at its check (calls 0 and 1), the second goes
// through plan, check and run (calls 2, 3 and 4), and the third is refused at planning (call 5).
TEST_F(ViewModelTest, ARenameAtOnceRunsOnlyAfterCleanChecks) {
    // The callback is meant for dry runs. Here each attempt is a real one or stops earlier, so
    // hearing from it at all fails the test.
    const auto unheard = [](const QString& report) { ADD_FAILURE() << "a real run: " << report.toStdString(); };
    auto viewModel = started();
    const FileRecord file = fileRecordAt("/jobs/Cafe/Working/IMG_0001.png");
    const OperationPlan plan = planOf({renameTo("/jobs/Cafe/Working/Cafe menu.png")});

    viewModel->renameReviewedFile(file, QStringLiteral("Cafe menu.png"), unheard);
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // arguments at the comma inside the template argument list.
    EXPECT_EQ((script->arguments<std::pair<FileRecord, QString>>(0)), std::pair(file, QStringLiteral("Cafe menu.png")));
    script->answer(0, plan);
    script->answer(1, blocking(plan, 0, QStringLiteral("Destination already exists: Cafe menu.png")));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Destination already exists: Cafe menu.png"));
    EXPECT_EQ(script->methods(), (QStringList{"directRenamePlan", "preview"}));
    EXPECT_FALSE(viewModel->busy());
    // A blocked immediate rename reports its reason and ends there; it does not open the plan for
    // review.
    EXPECT_EQ(viewModel->review()->plan(), std::nullopt);

    // Cleared by hand, so that the empty error after the second attempt shows that this attempt
    // reported none.
    viewModel->setError(std::nullopt);
    viewModel->renameReviewedFile(file, QStringLiteral("Cafe menu.png"), unheard);
    script->answer(2, plan);
    script->answer(3, passing(plan));
    // Call 4 is the run, and it gets the same plan that was checked in call 3.
    EXPECT_EQ(script->arguments<OperationPlan>(4), plan);
    script->answer(4, completedRun(plan.operations));
    EXPECT_EQ(viewModel->error(), std::nullopt);
    ASSERT_TRUE(viewModel->actionFeedback().has_value());
    EXPECT_EQ(viewModel->actionFeedback()->kind, KivoActionFeedback::Kind::rename);
    EXPECT_EQ(viewModel->actionFeedback()->name, QStringLiteral("Cafe menu.png"));
    EXPECT_FALSE(viewModel->busy());

    viewModel->renameReviewedFile(file, QStringLiteral("Cafe menu.PNG"), unheard);
    script->refuse(5, QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp."));
    // Five calls before and the refused one make 6: after a refusal at planning neither a check
    // nor a run is sent.
    EXPECT_EQ(script->calls.size(), 6u);
}

// A rename at once that did not happen says why in the main window's alert; one only simulated is
// no failure: the place that asked is told what a real run would do, in the plan sheet's words.
TEST_F(ViewModelTest, ARenameAtOnceThatDidNotHappenSaysSo) {
    // One row is one outcome of a run that passed its check but renamed nothing. At most one of
    // `error` and `told` is filled in, as a failure goes to the alert and a simulation to the
    // place that asked.
    struct Case {
        const char* name;
        bool dryRun;
        QStringList issues;
        std::optional<QString> error;
        QStringList told;
    };
    // The first issue becomes the alert's text, in a dry run as well as a real one. Without issues
    // the flag decides: a dry run tells the caller what would happen, a real run falls back to a
    // general sentence.
    const std::vector<Case> cases = {
        {"dry run that would not rename",
         true,
         {QStringLiteral("source.png: Destination already exists.")},
         QStringLiteral("source.png: Destination already exists."),
         {}},
        {"dry run",
         true,
         {},
         std::nullopt,
         {QStringLiteral("Mô phỏng xong, chưa thay đổi tệp nào. Khi chạy thật, Kivo sẽ đổi tên 1 tệp:\n"
                         "source.png → Working / Cafe menu.png\n"
                         "Chuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này.")}},
        {"skipped", false, {QStringLiteral("Source changed.")}, QStringLiteral("Source changed."), {}},
        {"skipped, no issue", false, {}, QStringLiteral("Không thể đổi tên tệp."), {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = started();
        const OperationPlan plan = planOf({renameTo("/jobs/Cafe/Working/Cafe menu.png")});
        // Declared inside the loop so that each row starts empty; the callback appends, so a
        // second report would show as an extra entry.
        QStringList told;
        viewModel->renameReviewedFile(fileRecordAt("/jobs/Cafe/Working/IMG_0001.png"), QStringLiteral("Cafe menu.png"),
                                      [&told](const QString& report) { told << report; });
        script->answer(0, plan);
        script->answer(1, passing(plan));
        script->answer(2, runOutcome(plan, {}, test.dryRun, test.issues));
        EXPECT_EQ(viewModel->error(), test.error);
        EXPECT_EQ(told, test.told);
        // Holds for the dry run too: a simulation must not be announced as a rename that was done.
        EXPECT_FALSE(viewModel->actionFeedback().has_value());
        EXPECT_FALSE(viewModel->busy());
    }
}

// The program ended while the restored tray was running: the scan's reconciliation recorded the first
// move completed and the others interrupted. The tray keeps only those two, as a batch of their own,
// says what happened and offers the moved file's undo; only they are checked, so none reads as a
// conflict with itself. A tray whose run is unknown to the journal comes back whole.
TEST_F(ViewModelTest, ATrayRunWhenTheProgramEndedKeepsOnlyWhatIsLeftAndSaysSo) {
    const OperationPlan tray =
        planOf({fileMove("/in/a.png", "/Cafe/Working/a.png"), fileMove("/in/b.png", "/Cafe/Working/b.png"),
                fileMove("/in/c.png", "/Cafe/Working/c.png")});
    WorkspaceSession saved;
    saved.pendingSort = tray;
    writeFile(sessionFile(), json::encodeDocument(saved));
    auto viewModel = started();
    viewModel->scan();
    Snapshot reconciled;
    // One of three moves is completed, so two remain and the notice has to say 1 moved and 2 not
    // moved. The interrupted ones appear in the journal as failed.
    reconciled.history = {journalEntry(tray.operations[0], OperationStatus::completed),
                          journalEntry(tray.operations[1], OperationStatus::failed),
                          journalEntry(tray.operations[2], OperationStatus::failed)};
    script->answer(0, reconciled);

    ASSERT_EQ(script->methods(), (QStringList{"scan", "preview"}));
    const OperationPlan rest = script->arguments<OperationPlan>(1);
    ASSERT_EQ(viewModel->quickMove()->plan(), rest);
    EXPECT_NE(rest.id, tray.id);
    ASSERT_EQ(rest.operations.size(), 2u);
    // The first move is gone, so the remaining ones have moved up by one place: index 0 is the old
    // 1 (b.png) and index 1 the old 2 (c.png).
    for (size_t at = 0; at < 2; ++at) {
        const PlannedOperation& left = rest.operations[at];
        EXPECT_NE(left.id, tray.operations[at + 1].id) << "the journal holds the old id already";
        // The operations have to point at the new plan's id, not at the old tray's.
        EXPECT_EQ(left.batchID, rest.id);
        EXPECT_EQ(left.source, tray.operations[at + 1].source);
        EXPECT_EQ(left.destination, tray.operations[at + 1].destination);
    }
    const QString told = QStringLiteral("Lượt sắp xếp trước bị gián đoạn: đã chuyển 1 tệp, còn 2 tệp chưa chuyển. "
                                        "Bấm “Sắp xếp” để chuyển nốt, hoặc “Bỏ lựa chọn” để bỏ qua.");
    EXPECT_EQ(viewModel->history()->startNotice(), told);
    // The undo offered is for the old tray's id, the batch in which a.png was moved, and not for
    // the new plan, which has moved nothing yet.
    EXPECT_EQ(viewModel->quickMove()->undoBatch(), tray.id);
    const WorkspaceSession kept = json::decodeDocument<WorkspaceSession>(readFile(sessionFile()));
    EXPECT_EQ(kept.pendingSort, rest);
    ASSERT_TRUE(kept.notices && kept.notices->size() == 1u);
    EXPECT_EQ(kept.notices->front().text, told) << "kept until the user puts it away";
    script->answer(1, passing(rest));
    EXPECT_EQ(viewModel->quickMove()->checks().size(), 2u);
    EXPECT_FALSE(viewModel->busy());

    // The next scan finds nothing of the new tray in the journal and leaves it and the notice alone.
    viewModel->scan();
    // The same journal again. It names the old ids, so nothing in it matches the new tray; had the
    // ids been kept, the two failed entries would apply to it a second time.
    script->answer(2, reconciled);
    EXPECT_EQ(script->arguments<OperationPlan>(3), rest);
    EXPECT_EQ(viewModel->quickMove()->plan(), rest);
}

// The other end of the case above: 1 operation less 1 completed leaves 0, so the tray is closed
// instead of being kept as an empty plan. The notice speaks of undoing because the operation's
// type is undo.
TEST_F(ViewModelTest, ATrayWhoseInterruptedRunHadMovedEverythingIsEmptied) {
    const OperationPlan tray = planOf({fileOperation(OperationType::undo, "/Cafe/Working/a.png", "/in/a.png")});
    WorkspaceSession saved;
    saved.pendingSort = tray;
    writeFile(sessionFile(), json::encodeDocument(saved));
    auto viewModel = started();
    viewModel->scan();
    Snapshot reconciled;
    reconciled.history = {journalEntry(tray.operations[0], OperationStatus::completed)};
    script->answer(0, reconciled);

    EXPECT_EQ(viewModel->quickMove()->plan(), std::nullopt);
    EXPECT_EQ(viewModel->history()->startNotice(),
              QStringLiteral("Lượt hoàn tác trước bị gián đoạn nhưng đã hoàn tác đủ 1 tệp."));
    EXPECT_EQ(viewModel->quickMove()->undoBatch(), std::nullopt) << "an undo offers no undo of itself";
    // The tray must be gone from the file too, or the next start would restore a plan that has
    // already been carried out.
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).pendingSort, std::nullopt);
    // Not busy after the scan's answer alone, as no plan is left to check.
    EXPECT_FALSE(viewModel->busy());
}

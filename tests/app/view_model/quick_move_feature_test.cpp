/*
 * Drives the sorting tray through a scripted engine that records each call under a running index
 * and waits until the test answers or refuses it. A user action first asks for a plan, the view
 * model merges that plan into the tray, and a preview of the merged plan must be answered before
 * the tray and the saved session change. Running the tray sends the moves that may run, and
 * whatever stays behind goes through a remainder call and another preview. Since answers are given
 * by index, an added or dropped engine call shifts the indices after it. The session file outlives
 * a single view model, so tests that loop over cases empty the tray before the next one.
 */
#include "view_model_harness.h"

#include "core/operations/plan_remainder.h"
#include "core/operations/safety_validator.h"
#include "core/operations/undo_blockers.h"
#include "core/text/date_text.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

const QString undoRefused = QStringLiteral("Duyệt hoặc bỏ lựa chọn hiện tại trước khi hoàn tác.");

// The one-move plan the engine answers for a card drop.
OperationPlan dropAnswer(const char* source, const char* destination) {
    return planOf({fileMove(QString::fromUtf8(source), QString::fromUtf8(destination))});
}

// Leaves `reverses` unset; tests that need the link to the operation being undone fill it in
// themselves.
PlannedOperation undoOf(const QString& source, const QString& destination) {
    return fileOperation(OperationType::undo, source, destination);
}

// A waiting file as the engine lists it.
Classification waiting(const char* path) {
    const FilePath file = FilePath::absolute(QString::fromUtf8(path));
    // The identity numbers are the same for each file made here, so two waiting files differ only
    // in their path and folder.
    return Classification{FileRecord{file, file.parent(), FileIdentity{1, 2, 3, Instant{4}}, {}, {}}, {}, {}, {}};
}

// Decodes the file anew on each call, so a test sees what was written to disk and not what the
// view model holds in memory.
std::optional<WorkspaceSession> savedSession(const FilePath& file) {
    return json::decodeDocument<WorkspaceSession>(readFile(file));
}

} // namespace

// Adds ways to fill the tray to the view model harness. Each filling costs two engine calls, the
// plan and then its preview, and this is what the fixed indices in the tests count on: after
// withTray the next call has index 4.
class QuickMoveTest : public ViewModelTest {
protected:
    // Drops a card; the engine answers `answer` and its preview passes.
    void dropCard(KivoViewModel& viewModel, const OperationPlan& answer) {
        // Taken before the action, so the helper works at whatever point in the script it is
        // called.
        const size_t first = script->calls.size();
        viewModel.quickMove()->prepareMove(QStringLiteral("fingerprint"), newUuid(), Category::working, true,
                                           std::nullopt, true);
        script->answer(first, answer);
        // Passes the plan the view model sent for checking, not `answer`: with moves already in
        // the tray the merged plan holds more operations than the engine's answer.
        script->answer(first + 1, passing(script->arguments<OperationPlan>(first + 1)));
    }

    // Puts a whole plan into an empty tray through the clean-up (moves) or an undo, checked clean.
    void openTray(KivoViewModel& viewModel, const OperationPlan& plan) {
        // The plan must hold at least one operation, because the type of the first one decides
        // whether the clean-up or an undo asks for it. The tray must be empty: otherwise an undo
        // is refused and a clean-up is merged, and the plan's own id would be lost.
        const size_t first = script->calls.size();
        if (plan.operations.front().type == OperationType::move) {
            viewModel.quickMove()->prepareClean();
        } else {
            // A random batch will do, since the script answers by index and does not look at the
            // batch asked for.
            viewModel.quickMove()->prepareUndo(newUuid());
        }
        script->answer(first, plan);
        script->answer(first + 1, passing(plan));
        // A fatal assertion returns from this helper only; the calling test would still go on.
        ASSERT_EQ(viewModel.quickMove()->plan()->id, plan.id);
    }

    // A view model whose tray holds two hand-placed moves, checked.
    std::unique_ptr<KivoViewModel> withTray() {
        // The first drop uses calls 0 and 1 and the second 2 and 3. The tray is then a.png
        // followed by b.png, both passed.
        auto viewModel = started();
        dropCard(*viewModel, dropAnswer("/in/a.png", "/Cafe/Working/Cafe-01.png"));
        dropCard(*viewModel, dropAnswer("/in/b.png", "/Cafe/Working/Cafe-02.png"));
        return viewModel;
    }
};

// Follows a third drop through planning, merging and checking, then shows what a refusal at the
// planning stage leaves untouched.
TEST_F(QuickMoveTest, ACardDropJoinsTheTrayAfterItsCheck) {
    auto viewModel = withTray();
    const OperationPlan tray = *viewModel->quickMove()->plan();

    viewModel->quickMove()->prepareMove(QStringLiteral("fp-a"), newUuid(), Category::assets, false,
                                        QStringLiteral("Menu"), false);
    const QuickMoveArguments& asked = script->arguments<QuickMoveArguments>(4);
    EXPECT_EQ(asked.fingerprint, QStringLiteral("fp-a"));
    EXPECT_EQ(asked.category, Category::assets);
    EXPECT_EQ(asked.subfolder, QStringLiteral("Menu"));
    // The destinations already promised, so the engine numbers the next name past them.
    EXPECT_EQ(asked.reservedDestinations, (std::vector{FilePath::absolute("/Cafe/Working/Cafe-01.png"),
                                                       FilePath::absolute("/Cafe/Working/Cafe-02.png")}));

    // The same file again: its earlier move gives way and the new one goes to the end.
    script->answer(4, dropAnswer("/in/a.png", "/Tea/Assets/a.png"));
    EXPECT_EQ(viewModel->quickMove()->plan(), tray); // not before it is checked
    // The merged plan keeps the tray's id, so it remains the same batch to the user, but is
    // stamped with the current time.
    const OperationPlan& merged = script->arguments<OperationPlan>(5);
    EXPECT_EQ(merged.id, tray.id);
    EXPECT_EQ(merged.createdAt, now);
    script->answer(5, blocking(merged, 1, QStringLiteral("Destination folder is not granted.")));
    // The tray was a.png to Cafe-01 and b.png to Cafe-02. The new move of a.png removes the first
    // entry and is appended, which leaves b.png and then a.png. Its failed check does not keep it
    // out of the tray; it only marks the row.
    EXPECT_EQ(destinations(*viewModel->quickMove()->plan()),
              (std::vector<QString>{"/Cafe/Working/Cafe-02.png", "/Tea/Assets/a.png"}));
    EXPECT_EQ(viewModel->quickMove()->checks(),
              blocking(merged, 1, QStringLiteral("Destination folder is not granted.")));
    EXPECT_EQ(savedSession(sessionFile())->pendingSort, merged);
    EXPECT_FALSE(viewModel->busy());

    viewModel->quickMove()->prepareMove(QStringLiteral("fp-c"), newUuid(), Category::working, true, std::nullopt, true);
    // A refused drop has no preview, so the next action gets index 7. The text goes to the tray's
    // own error, while the view model's general error stays empty.
    script->refuse(6, QStringLiteral("Tệp hoặc dự án đã thay đổi. Hãy quét lại."));
    EXPECT_EQ(viewModel->quickMove()->error(), QStringLiteral("Tệp hoặc dự án đã thay đổi. Hãy quét lại."));
    EXPECT_EQ(viewModel->error(), std::nullopt);
    EXPECT_EQ(viewModel->quickMove()->plan(), merged);

    viewModel->quickMove()->prepareMove(QStringLiteral("fp-c"), newUuid(), Category::working, true, std::nullopt, true);
    // Asking for a new move clears the old error at once, before the engine has answered.
    EXPECT_EQ(viewModel->quickMove()->error(), std::nullopt);
}

// Covers a discard at each of the two waiting points of a drop, during its check and during its
// planning, which end differently.
TEST_F(QuickMoveTest, ATrayDiscardedWhileADropIsCheckedStaysDiscarded) {
    auto viewModel = withTray();
    viewModel->quickMove()->prepareMove(QStringLiteral("fp-c"), newUuid(), Category::working, true, std::nullopt, true);
    script->answer(4, dropAnswer("/in/c.png", "/Cafe/Working/Cafe-03.png"));
    viewModel->quickMove()->cancel();
    // The preview answer arrives after the discard. Taking it over would bring back a tray the
    // user has thrown away, on screen and in the saved session.
    script->answer(5, passing(script->arguments<OperationPlan>(5)));
    EXPECT_EQ(viewModel->quickMove()->plan(), std::nullopt);
    EXPECT_TRUE(viewModel->quickMove()->checks().empty());
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(savedSession(sessionFile())->pendingSort, std::nullopt);

    // A tray discarded while the engine plans the drop: the drop starts a new tray.
    viewModel->quickMove()->prepareMove(QStringLiteral("fp-d"), newUuid(), Category::working, true, std::nullopt, true);
    // Here the plan itself is still outstanding, so the drop has not joined the old tray yet. Its
    // later answer is checked alone and becomes the tray, without the two discarded moves.
    viewModel->quickMove()->cancel();
    const OperationPlan answer = dropAnswer("/in/d.png", "/Cafe/Working/d.png");
    script->answer(6, answer);
    script->answer(7, passing(answer));
    EXPECT_EQ(destinations(*viewModel->quickMove()->plan()), std::vector<QString>{"/Cafe/Working/d.png"});
}

// A clean-up started on another page also leads back to the overview, where its result is to be
// seen.
TEST_F(QuickMoveTest, TheCleanUpPlanKeepsTheTrayAndItsHandPlacedMoves) {
    auto viewModel = withTray();
    const OperationPlan tray = *viewModel->quickMove()->plan();
    viewModel->navigation()->setPage(Page::projects);

    viewModel->quickMove()->prepareClean();
    EXPECT_EQ(viewModel->navigation()->page(), Page::overview);
    ASSERT_EQ(script->methods().last(), QStringLiteral("cleanPlan"));
    // The engine suggests a new place for a.png, but that file already has a hand-placed move, so
    // only c.png is added. The two existing moves keep both their destinations and their order.
    script->answer(4,
                   planOf({fileMove("/in/a.png", "/Tea/Working/a.png"), fileMove("/in/c.png", "/Tea/Working/c.png")}));
    script->answer(5, passing(script->arguments<OperationPlan>(5)));
    EXPECT_EQ(viewModel->quickMove()->plan()->id, tray.id);
    EXPECT_EQ(destinations(*viewModel->quickMove()->plan()),
              (std::vector<QString>{"/Cafe/Working/Cafe-01.png", "/Cafe/Working/Cafe-02.png", "/Tea/Working/c.png"}));
    // The move of c.png came in under another plan, so it has to be moved over to the tray's
    // batch; one run is later undone by one batch id.
    for (const PlannedOperation& operation : viewModel->quickMove()->plan()->operations) {
        EXPECT_EQ(operation.batchID, tray.id);
    }
}

TEST_F(QuickMoveTest, AnUndoIsRefusedWhileTheTrayHoldsOperations) {
    auto viewModel = withTray();
    viewModel->navigation()->setPage(Page::history);
    viewModel->quickMove()->prepareMove(QStringLiteral("fp-c"), newUuid(), Category::working, true, std::nullopt, true);
    // The drop is left unanswered on purpose, to keep the view model busy while the undo is asked
    // for.
    ASSERT_TRUE(viewModel->busy());

    // Refused even while another action runs, and without asking the engine.
    viewModel->quickMove()->prepareUndo(newUuid());
    EXPECT_EQ(viewModel->quickMove()->error(), undoRefused);
    EXPECT_EQ(viewModel->navigation()->page(), Page::overview);
    // Four calls filled the tray and the fifth is the pending drop, so the undo added none.
    EXPECT_EQ(script->methods().size(), 5);
    // The change of page is written to the session as well, although the undo itself was refused.
    EXPECT_EQ(savedSession(sessionFile())->page, QStringLiteral("Overview"));
}

// Walks one view model through a filled undo tray, an undo without operations and a drop. Calls 0
// and 1 belong to the first undo, 2 and 3 to the second.
TEST_F(QuickMoveTest, AnUndoPlanReplacesAnEmptyTrayAndIsReplacedByTheNextDrop) {
    auto viewModel = started();
    const Uuid batch = newUuid();
    viewModel->quickMove()->prepareUndo(batch);
    EXPECT_EQ(script->arguments<Uuid>(0), batch);
    const OperationPlan undo =
        planOf({undoOf("/Cafe/Working/a.png", "/in/a.png"), undoOf("/Cafe/Working/b.png", "/in/b.png")});
    script->answer(0, undo);
    script->answer(1, passing(undo));
    EXPECT_EQ(viewModel->quickMove()->plan()->id, undo.id);

    // Nothing left to undo: an empty tray that cannot run.
    viewModel->quickMove()->cancel();
    viewModel->quickMove()->prepareUndo(batch);
    // An engine answer without operations still gives a plan that is present but empty, unlike a
    // discarded tray, which has no plan at all. Running it must not reach the engine, so the count
    // stays at four.
    script->answer(2, planOf({}));
    script->answer(3, std::vector<ValidationResult>{});
    ASSERT_TRUE(viewModel->quickMove()->plan().has_value());
    EXPECT_TRUE(viewModel->quickMove()->plan()->operations.empty());
    viewModel->quickMove()->execute();
    EXPECT_EQ(script->calls.size(), 4u);

    const OperationPlan answer = dropAnswer("/in/c.png", "/Cafe/Working/c.png");
    dropCard(*viewModel, answer);
    // The id is that of the drop's own plan: the empty undo plan is replaced and not merged into,
    // so no move ends up in an undo's batch.
    EXPECT_EQ(viewModel->quickMove()->plan()->id, answer.id);
}

TEST_F(QuickMoveTest, RenamingAMoveChecksTheNameBeforeTheEngineSeesIt) {
    auto viewModel = withTray();
    const OperationPlan tray = *viewModel->quickMove()->plan();
    const Uuid second = tray.operations[1].id;

    // One name changes the case of the extension, one leaves the extension out and one contains a
    // path separator. They are refused locally, so the call count stays at the four that filled
    // the tray.
    for (const char* refused : {"Cafe menu.PNG", "Cafe menu", "a/b.png"}) {
        SCOPED_TRACE(refused);
        viewModel->quickMove()->editName(second, QString::fromUtf8(refused));
        EXPECT_EQ(viewModel->quickMove()->error(), QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp."));
        EXPECT_EQ(script->calls.size(), 4u);
        EXPECT_FALSE(viewModel->busy());
    }
    // An id that matches no operation in the tray is ignored without an engine call.
    viewModel->quickMove()->editName(newUuid(), QStringLiteral("Cafe menu.png"));
    EXPECT_EQ(script->calls.size(), 4u);

    viewModel->quickMove()->editName(second, QStringLiteral("Thực đơn.png"));
    // Only the last part of the destination changes. The plan and the operation keep their ids and
    // the folder stays /Cafe/Working.
    const OperationPlan& edited = script->arguments<OperationPlan>(4);
    EXPECT_EQ(edited.id, tray.id);
    EXPECT_EQ(edited.operations[1].id, second);
    EXPECT_EQ(edited.operations[1].destination, FilePath::absolute(QStringLiteral("/Cafe/Working/Thực đơn.png")));
    // Unlike a new drop, a rename leaves the earlier error standing while the check runs and
    // clears it only with the answer.
    EXPECT_EQ(viewModel->quickMove()->error(),
              QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.")); // until checked
    script->answer(4, passing(edited));
    EXPECT_EQ(viewModel->quickMove()->plan(), edited);
    EXPECT_EQ(viewModel->quickMove()->error(), std::nullopt);
}

// Each removal sends the remaining plan through a preview before the tray changes, just as an
// addition does.
TEST_F(QuickMoveTest, RemovingTheLastMoveClearsTheTrayAndItsSavedSort) {
    auto viewModel = withTray();
    const OperationPlan tray = *viewModel->quickMove()->plan();
    viewModel->quickMove()->remove(tray.operations[0].id);
    script->answer(4, passing(script->arguments<OperationPlan>(4)));
    EXPECT_EQ(destinations(*viewModel->quickMove()->plan()), std::vector<QString>{"/Cafe/Working/Cafe-02.png"});

    viewModel->quickMove()->remove(tray.operations[1].id);
    // The last removal leaves nothing to check, yet a preview is still asked for and answered with
    // an empty list. Only then does the tray become absent, and the saved session loses its
    // pending sort with it.
    script->answer(5, std::vector<ValidationResult>{});
    EXPECT_EQ(viewModel->quickMove()->plan(), std::nullopt);
    EXPECT_TRUE(viewModel->quickMove()->checks().empty());
    EXPECT_EQ(savedSession(sessionFile())->pendingSort, std::nullopt);
}

// Moves into a project on another disk are all refused alike: one press on any of their rows takes
// them out of the tray, and the moves that can run stay.
TEST_F(QuickMoveTest, MovesRefusedAlikeLeaveTheTrayTogether) {
    const QString otherDisk = QStringLiteral("Cross-volume moves are disabled in V1. File left untouched.");
    auto viewModel = started();
    const OperationPlan tray =
        planOf({fileMove("/in/a.png", "/mnt/Cafe/Export/a.png"), fileMove("/in/b.png", "/Cafe/Export/b.png"),
                fileMove("/in/c.png", "/mnt/Cafe/Export/c.png")});
    viewModel->quickMove()->prepareClean();
    script->answer(0, tray);
    std::vector<ValidationResult> checks = passing(tray);
    // Rows 0 and 2 get the same issue text and row 1 passes. The text is what makes rows alike, so
    // the label on row 0 counts two files and row 1 has an empty label.
    checks[0].issue = otherDisk;
    checks[2].issue = otherDisk;
    script->answer(1, checks);
    const KeyedListModel& rows = *viewModel->quickMove()->checkList();
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.get(0)["dropAlikeLabel"], QStringLiteral("Bỏ cả 2 tệp cùng lý do"));
    EXPECT_EQ(rows.get(1)["dropAlikeLabel"], QString());

    // Pressing on row 0 also takes out row 2, in a single change: the one preview that follows
    // already holds only row 1.
    viewModel->quickMove()->removeRefusedAlikeById(uuidText(tray.operations[0].id));
    const OperationPlan& rest = script->arguments<OperationPlan>(2);
    EXPECT_EQ(rest.operations, std::vector{tray.operations[1]});
    // Reuses the passed result of the remaining row, so the checks match the shortened plan one to
    // one.
    script->answer(2, std::vector{checks[1]});
    EXPECT_EQ(viewModel->quickMove()->plan()->operations, rest.operations);
    EXPECT_EQ(viewModel->quickMove()->operationCount(), 1);

    // A move that passed drops nothing but itself through its own button.
    viewModel->quickMove()->removeRefusedAlikeById(uuidText(tray.operations[1].id));
    // A passed row has no reason to share, so the request is ignored; the count stays at clean-up,
    // preview and one re-check.
    EXPECT_EQ(script->calls.size(), 3u);
    EXPECT_FALSE(viewModel->busy());
}

// The order of calls is four for the tray, the refused drop at 4, the new tray at 5 and 6, and its
// run at 7.
TEST_F(QuickMoveTest, DiscardingClearsTheErrorAndKeepsTheNoticeAndTheUndoOffer) {
    auto viewModel = withTray();
    viewModel->quickMove()->prepareMove(QStringLiteral("fp-c"), newUuid(), Category::working, true, std::nullopt, true);
    script->refuse(4, QStringLiteral("Cấp quyền thư mục đích trước khi sắp xếp."));
    // Discarding removes what describes the tray, including the refusal the user has just seen.
    viewModel->quickMove()->cancel();
    EXPECT_EQ(viewModel->quickMove()->plan(), std::nullopt);
    EXPECT_TRUE(viewModel->quickMove()->checks().empty());
    EXPECT_EQ(viewModel->quickMove()->error(), std::nullopt);

    const OperationPlan moves = planOf({fileMove("/in/a.png", "/Cafe/Working/a.png")});
    openTray(*viewModel, moves);
    viewModel->quickMove()->execute();
    script->answer(7, completedRun(moves.operations));
    // After a finished run there is no tray left to discard. The notice and the undo offer
    // describe that run, so this cancel must not remove them.
    viewModel->quickMove()->cancel();
    EXPECT_EQ(viewModel->quickMove()->notice(), QStringLiteral("Đã xếp gọn 1 tệp!"));
    EXPECT_EQ(viewModel->quickMove()->undoBatch(), moves.id);
}

TEST_F(QuickMoveTest, ATrayRunsOnlyOnceEveryMoveIsCheckedAndClear) {
    WorkspaceSession saved;
    saved.pendingSort = planOf({fileMove("/in/a.png", "/Cafe/Working/a.png")});
    // The session has to be on disk before the view model starts, because it is at the start that
    // the tray is restored.
    writeFile(sessionFile(), json::encodeDocument(saved));
    auto viewModel = started();
    viewModel->quickMove()->execute(); // restored, not yet checked by a scan
    EXPECT_TRUE(script->calls.empty());

    viewModel->scan();
    // An answered scan makes the view model check the restored tray, which is the preview at index
    // 1. Its result blocks the only move, so the following execute still sends nothing.
    script->answer(0, Snapshot{});
    script->answer(1, blocking(*saved.pendingSort, 0, QStringLiteral("Source changed.")));
    viewModel->quickMove()->execute();
    EXPECT_EQ(script->calls.size(), 2u);
}

// A real run takes from the tray only what it did. Every move it refused or that failed stays, with
// its reason on its row, to run again once the cause is gone (under a new id, as the journal already
// holds the old one) or to be dropped; the error line names each file with its reason, one line per
// cause. Each file that did move is reported as sorted all the same.
TEST_F(QuickMoveTest, ARealRunTakesFromTheTrayOnlyWhatItDidAndSaysWhatCameOfIt) {
    const QString changed = QStringLiteral("Source changed since the plan was created. File left untouched.");
    const QString taken = QStringLiteral("Name conflict: a.png already exists. Nothing was overwritten.");
    // One outcome of running a tray of three operations, with what the user should then see and
    // what should remain in the tray.
    struct Case {
        const char* name;
        bool undo;
        std::vector<size_t> completed;      // indices of the tray's three operations
        std::map<size_t, QString> refusals; // the others the run journaled as refused, with the reason
        std::optional<QString> notice;
        std::optional<QString> error;
        std::vector<size_t> left; // what stays in the tray
        bool undoOffered;
        bool feedback;
    };
    // The error line is built from the journaled reasons. One refused file gives "b.png: " and its
    // reason; two files with the same reason share a line that begins "2 tệp (b.png, c.png): ". If
    // nothing moved and no reason was journaled, a general text asks for a new scan.
    const std::vector<Case> cases = {
        {"all moved", false, {0, 1, 2}, {}, QStringLiteral("Đã xếp gọn 3 tệp!"), std::nullopt, {}, true, true},
        {"all undone", true, {0, 1, 2}, {}, QStringLiteral("Đã hoàn tác 3 tệp."), std::nullopt, {}, false, true},
        {"one source changed",
         false,
         {0, 2},
         {{1, changed}},
         QStringLiteral("Đã xếp gọn 2 tệp!"),
         QStringLiteral("b.png: ") + changed,
         {1},
         true,
         true},
        {"nothing moved, no reason journaled",
         false,
         {},
         {},
         std::nullopt,
         QStringLiteral("Chưa chuyển được tệp. Hãy quét lại."),
         {0, 1, 2},
         false,
         false},
        {"part of an undo, one cause for two files",
         true,
         {0},
         {{1, taken}, {2, taken}},
         QStringLiteral("Đã hoàn tác 1 tệp."),
         QStringLiteral("2 tệp (b.png, c.png): ") + taken,
         {1, 2},
         false,
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = started();
        std::vector<PlannedOperation> operations;
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            const QString source = QStringLiteral("/in/") + QString::fromUtf8(name);
            const QString destination = QStringLiteral("/Cafe/Working/") + QString::fromUtf8(name);
            operations.push_back(test.undo ? undoOf(source, destination) : fileMove(source, destination));
        }
        const OperationPlan tray = planOf(operations);
        openTray(*viewModel, tray);
        // An undo or a run that moved nothing makes no new offer, so in those cases the offer must
        // equal this earlier value.
        const std::optional<Uuid> offeredBefore = viewModel->quickMove()->undoBatch();

        viewModel->quickMove()->execute();
        EXPECT_EQ(script->arguments<OperationPlan>(2).operations, tray.operations);
        Snapshot ran = runOutcome(tray, test.completed, false, {});
        // Refusals are added to the run's history, since that is where the reasons in the error
        // line come from.
        for (const auto& [index, reason] : test.refusals) {
            ran.history.push_back(refusedEntry(tray.operations[index], reason));
        }
        // The files that did not move still wait in their folder.
        for (size_t index = 0; index < tray.operations.size(); ++index) {
            if (std::ranges::find(test.completed, index) == test.completed.end()) {
                ran.files.push_back(waiting(tray.operations[index].source.path().toUtf8().constData()));
            }
        }
        script->answer(2, ran);

        EXPECT_EQ(viewModel->quickMove()->notice(), test.notice);
        EXPECT_EQ(viewModel->quickMove()->error(), test.error);
        // A sorting that moved even a part of its files offers to undo its batch, which has the id
        // the tray had.
        EXPECT_EQ(viewModel->quickMove()->undoBatch(), test.undoOffered ? std::optional(tray.id) : offeredBefore);
        EXPECT_EQ(viewModel->actionFeedback().has_value(), test.feedback);
        if (test.left.empty()) {
            // With nothing left there is neither a remainder nor a preview call: the count stays
            // at plan, preview and run.
            EXPECT_EQ(script->calls.size(), 3u);
            EXPECT_EQ(viewModel->quickMove()->plan(), std::nullopt);
            EXPECT_TRUE(viewModel->quickMove()->checks().empty());
            EXPECT_EQ(savedSession(sessionFile())->pendingSort, std::nullopt);
            EXPECT_FALSE(viewModel->busy());
            continue;
        }
        // The engine renews what is left; the tray is checked again before the run ends.
        ASSERT_EQ(script->methods().mid(3), QStringList{"remainder"});
        const OperationPlan left = script->arguments<OperationPlan>(3);
        ASSERT_EQ(left.operations.size(), test.left.size());
        // Computes the scripted answer with the real PlanRemainder, from the plan the view model
        // sent and the run's history, so that renewed ids follow the same rules as in the program.
        const OperationPlan rest = PlanRemainder::of(left, ran.history, now).plan;
        script->answer(3, rest);
        // The run counts as unfinished until the remaining tray has been checked; the view model
        // must stay busy across the remainder and the preview.
        EXPECT_TRUE(viewModel->busy());
        ASSERT_EQ(script->methods().mid(4), QStringList{"preview"});
        EXPECT_EQ(script->arguments<OperationPlan>(4), rest);
        // Only the first remaining row is blocked. The case without journaled refusals has no
        // reason to reuse, so it borrows another text.
        const std::vector<ValidationResult> checks =
            blocking(rest, 0, test.refusals.empty() ? changed : test.refusals.begin()->second);
        script->answer(4, checks);
        ASSERT_EQ(viewModel->quickMove()->plan(), rest);
        ASSERT_EQ(rest.operations.size(), test.left.size());
        for (size_t at = 0; at < test.left.size(); ++at) {
            // Compared by source, because an operation the journal already holds comes back under
            // a new id.
            EXPECT_EQ(rest.operations[at].source, tray.operations[test.left[at]].source);
        }
        EXPECT_EQ(viewModel->quickMove()->checks(), checks);
        EXPECT_EQ(savedSession(sessionFile())->pendingSort, rest);
        EXPECT_FALSE(viewModel->busy());
        viewModel->quickMove()->cancel(); // the next case starts from an empty saved session
    }
}

// Calls 0 to 2 sort the file and calls 3 to 5 undo it. Once the undo has run, the offer for the
// sorting must go, as there is nothing left of it to reverse.
TEST_F(QuickMoveTest, AnUndoThatRanWithdrawsTheUndoOffer) {
    auto viewModel = started();
    const OperationPlan moves = planOf({fileMove("/in/a.png", "/Cafe/Working/a.png")});
    openTray(*viewModel, moves);
    viewModel->quickMove()->execute();
    script->answer(2, completedRun(moves.operations));
    EXPECT_EQ(viewModel->quickMove()->undoBatch(), moves.id);

    const OperationPlan undo = planOf({undoOf("/Cafe/Working/a.png", "/in/a.png")});
    openTray(*viewModel, undo);
    viewModel->quickMove()->execute();
    script->answer(5, completedRun(undo.operations));
    EXPECT_EQ(viewModel->quickMove()->undoBatch(), std::nullopt);
    EXPECT_EQ(viewModel->actionFeedback()->kind, KivoActionFeedback::Kind::undo);
}

// The undo of a sorting gave way to the undo of the later batch that renamed its file; once that later
// batch is undone, the sorting's undo is offered again, named by its date, and leads back to it.
TEST_F(QuickMoveTest, AnUndoThatGaveWayIsOfferedAgainOnceTheLaterBatchIsUndone) {
    auto viewModel = started();
    const PlannedOperation sorted = fileMove("/in/a.png", "/Cafe/Working/a.png");
    PlannedOperation renamed = fileRename("/Cafe/Working/a.png", "/Cafe/Working/Cafe-01.png");
    // The rename needs a batch of its own, so that the journal shows two batches and the later one
    // can be undone first.
    renamed.batchID = newUuid();
    const Uuid first = sorted.batchID;
    const Uuid later = renamed.batchID;
    viewModel->scan();
    // The scan gives the view model the history in which it can find both batches and what each
    // did to the file.
    script->answer(0, liveRun({journalEntry(sorted, OperationStatus::completed),
                               journalEntry(renamed, OperationStatus::completed)}));

    PlannedOperation undoSorted = undoOf("/Cafe/Working/a.png", "/in/a.png");
    // Links the undo to the operation it reverses; the paths alone do not name it.
    undoSorted.reverses = sorted.id;
    const OperationPlan sortedUndo = planOf({undoSorted});
    viewModel->quickMove()->prepareUndo(first);
    script->answer(1, sortedUndo);
    // The check blocks the undo of the sorting, since a.png was renamed to Cafe-01.png afterwards
    // and is no longer where the undo expects it.
    script->answer(2, blocking(sortedUndo, 0, QStringLiteral("Chưa hoàn tác được a.png: …")));

    // Replaces the blocked undo in the tray with the undo of the later batch. A plain prepareUndo
    // would be refused here because the tray is not empty.
    viewModel->quickMove()->undoLaterBatchFirst(uuidText(later));
    EXPECT_EQ(script->arguments<Uuid>(3), later);
    PlannedOperation undoRenamed = undoOf("/Cafe/Working/Cafe-01.png", "/Cafe/Working/a.png");
    undoRenamed.reverses = renamed.id;
    const OperationPlan laterUndo = planOf({undoRenamed});
    script->answer(3, laterUndo);
    script->answer(4, passing(laterUndo));
    // No offer yet: the sorting can be undone only after the later batch's undo has really run.
    EXPECT_EQ(viewModel->quickMove()->undoBatch(), std::nullopt);

    viewModel->quickMove()->execute();
    // The state after the run: the rename is marked undone and its undo is completed, while the
    // sorting still stands as completed and can be reversed again.
    const std::vector<JournalEntry> history{journalEntry(sorted, OperationStatus::completed),
                                            journalEntry(renamed, OperationStatus::undone),
                                            journalEntry(undoRenamed, OperationStatus::completed)};
    script->answer(5, liveRun(history));
    EXPECT_EQ(viewModel->quickMove()->plan(), std::nullopt);
    EXPECT_EQ(viewModel->quickMove()->undoBatch(), first);
    // The notice adds the date of the first batch, worked out from the same history, so the user
    // can tell which sorting the button will undo.
    EXPECT_EQ(viewModel->quickMove()->notice(), "Đã hoàn tác 1 tệp. Giờ có thể hoàn tác lượt " +
                                                    DateText::brief(UndoBlockers::batchDate(first, history)) +
                                                    " bạn chọn lúc đầu: bấm “Hoàn tác”.");
    EXPECT_FALSE(viewModel->busy());

    // The notice's button: the sorting's undo comes back into the tray.
    viewModel->quickMove()->prepareUndo(*viewModel->quickMove()->undoBatch());
    EXPECT_EQ(script->methods().last(), QStringLiteral("undoPlan"));
    // Six calls came before: the scan, two undo plans with a preview each, and the run.
    EXPECT_EQ(script->arguments<Uuid>(6), first);
}

// A run that failed as a whole keeps the user's choices. A real one may have stopped part-way: its tray
// cannot run again until a scan has settled it against the journal; a dry run changed nothing.
TEST_F(QuickMoveTest, AFailedRunSaysWhyAndKeepsTheTray) {
    for (const bool dryRun : {false, true}) {
        SCOPED_TRACE(dryRun ? "dry run" : "real");
        auto viewModel = started();
        Snapshot mode = liveRun();
        // Both cases go through the same steps and differ only in this setting, which the view
        // model learns from the scan at call 0. The tray then takes calls 1 and 2, and the run is
        // call 3.
        mode.state.settings.dryRun = dryRun;
        viewModel->scan();
        script->answer(0, mode);
        const OperationPlan moves = planOf({fileMove("/in/a.png", "/Cafe/Working/a.png")});
        openTray(*viewModel, moves);
        viewModel->quickMove()->execute();
        script->refuse(3, QStringLiteral("Folder access expired."));
        EXPECT_EQ(viewModel->quickMove()->error(), QStringLiteral("Folder access expired."));
        EXPECT_EQ(viewModel->error(), std::nullopt);
        ASSERT_TRUE(viewModel->quickMove()->plan().has_value());
        EXPECT_EQ(viewModel->quickMove()->plan()->operations, moves.operations);
        // After a failed real run the checks are dropped, and a tray without checks cannot be run.
        // After a failed dry run they stay, so the user may press again at once.
        EXPECT_EQ(viewModel->quickMove()->checks().empty(), !dryRun);
        // The choices must be in the saved session as well, so that they outlast a restart after
        // the failure.
        EXPECT_EQ(savedSession(sessionFile())->pendingSort->operations, moves.operations);
        EXPECT_FALSE(viewModel->busy());
        viewModel->quickMove()->cancel(); // the next case starts from an empty saved session
    }
}

// Follows a tray through a dry run, its automatic re-check, the switch to real runs and the run
// that follows, with the same three operations throughout.
TEST_F(QuickMoveTest, ADryRunKeepsTheChoicesAndTellsWhatWouldHappen) {
    auto viewModel = started();
    const OperationPlan tray = planOf({fileMove("/in/a.png", "/jobs/Cafe/Working/Cafe-01.png"),
                                       fileMove("/in/b.png", "/jobs/Cafe/Export/Menu/Cafe-02.png"),
                                       fileMove("/in/c.png", "/elsewhere/Inbox/c.png")});
    openTray(*viewModel, tray);
    const std::optional<Uuid> offered = viewModel->quickMove()->undoBatch();

    viewModel->quickMove()->execute();
    Snapshot dryRunAnswer = runOutcome(tray, {}, true, {});
    // The project's folder lets the notice tell destinations from the project down:
    // /jobs/Cafe/Export/Menu/Cafe-02.png reads "Cafe / Export / Menu / Cafe-02.png". The third
    // file goes outside the project, so just its folder and name are given.
    dryRunAnswer.state.projects = {Project::make(QStringLiteral("Cafe"), FilePath::absolute("/jobs/Cafe"))};
    // All three files are still listed as waiting; one missing from this list would be taken out
    // of the tray.
    dryRunAnswer.files = {waiting("/in/a.png"), waiting("/in/b.png"), waiting("/in/c.png")};
    script->answer(2, dryRunAnswer);
    // The same tray is checked again, for what the real run would meet.
    ASSERT_EQ(script->methods().last(), QStringLiteral("preview"));
    EXPECT_EQ(script->arguments<OperationPlan>(3).operations, tray.operations);
    script->answer(3, passing(tray));

    EXPECT_EQ(viewModel->quickMove()->plan()->id, tray.id);
    EXPECT_EQ(viewModel->quickMove()->plan()->operations, tray.operations);
    EXPECT_EQ(viewModel->quickMove()->checks(), passing(tray));
    EXPECT_EQ(savedSession(sessionFile())->pendingSort->operations, tray.operations);
    EXPECT_EQ(viewModel->quickMove()->error(), std::nullopt) << "nothing went wrong";
    EXPECT_EQ(viewModel->quickMove()->notice(),
              QStringLiteral("Mô phỏng xong, chưa thay đổi tệp nào. Khi chạy thật, Kivo sẽ xếp 3 tệp:\n"
                             "a.png → Cafe / Working / Cafe-01.png\n"
                             "b.png → Cafe / Export / Menu / Cafe-02.png\n"
                             "c.png → Inbox / c.png\n"
                             "Chuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này."));
    // A dry run has moved nothing, so it may neither make an undo offer nor withdraw an existing
    // one.
    EXPECT_EQ(viewModel->quickMove()->undoBatch(), offered);
    EXPECT_FALSE(viewModel->actionFeedback().has_value());
    EXPECT_FALSE(viewModel->busy());

    // dryRun switched off: the result no longer holds, and one press runs the same choices.
    viewModel->scan();
    script->answer(4, liveRun());
    // The dry-run notice goes as soon as the scan brings the new setting, before the preview at
    // index 5 has been answered.
    EXPECT_EQ(viewModel->quickMove()->notice(), std::nullopt);
    script->answer(5, passing(tray));
    viewModel->quickMove()->execute();
    EXPECT_EQ(script->methods().last(), QStringLiteral("run"));
    EXPECT_EQ(script->arguments<OperationPlan>(6).operations, tray.operations);
}

// The notice lists the moves one by one, so removing one of them makes it untrue and it has to go.
TEST_F(QuickMoveTest, ADryRunResultGoesWhenTheTrayItDescribesChanges) {
    auto viewModel = started();
    const OperationPlan tray =
        planOf({fileMove("/in/a.png", "/Cafe/Working/a.png"), fileMove("/in/b.png", "/Cafe/Working/b.png")});
    openTray(*viewModel, tray);
    viewModel->quickMove()->execute();
    Snapshot dryRunAnswer = runOutcome(tray, {}, true, {});
    dryRunAnswer.files = {waiting("/in/a.png"), waiting("/in/b.png")};
    script->answer(2, dryRunAnswer);
    script->answer(3, passing(tray));
    ASSERT_TRUE(viewModel->quickMove()->notice().has_value());

    viewModel->quickMove()->remove(tray.operations[0].id);
    script->answer(4, passing(script->arguments<OperationPlan>(4)));
    EXPECT_EQ(viewModel->quickMove()->notice(), std::nullopt);
}

TEST_F(QuickMoveTest, AFileGoneSinceItWasChosenLeavesTheTrayAndTheRunSaysSo) {
    const QString gone = QStringLiteral("Source is missing, symbolic, or not a regular file: b.png");
    auto viewModel = started();
    const OperationPlan tray =
        planOf({fileMove("/in/a.png", "/Cafe/Working/a.png"), fileMove("/in/b.png", "/Cafe/Working/b.png")});
    openTray(*viewModel, tray);
    viewModel->quickMove()->execute();
    // The engine no longer lists the deleted file among the waiting ones.
    Snapshot dryRunAnswer = runOutcome(tray, {}, true, {gone});
    // Only a.png is still waiting. The view model drops the move of b.png from the tray by itself
    // before it asks for the re-check, and keeps the plan's id.
    dryRunAnswer.files = {waiting("/in/a.png")};
    script->answer(2, dryRunAnswer);
    const OperationPlan& kept = script->arguments<OperationPlan>(3);
    EXPECT_EQ(kept.id, tray.id);
    EXPECT_EQ(kept.operations, std::vector{tray.operations[0]});
    script->answer(3, passing(kept));
    EXPECT_EQ(viewModel->quickMove()->plan()->operations, std::vector{tray.operations[0]});
    // The engine's issue explains the missing move, while the notice beside it counts only the one
    // that is left.
    EXPECT_EQ(viewModel->quickMove()->error(), gone);
    EXPECT_TRUE(viewModel->quickMove()->notice()->contains(QStringLiteral("Kivo sẽ xếp 1 tệp:")));
    EXPECT_TRUE(viewModel->files().size() == 1);
}

// A move blocked as possibly active does not stop the others. It is left out of the run, put into
// a tray of its own, and later checked again without a user action.
TEST_F(QuickMoveTest, MovesHeldBackWaitWhileTheRestRunsAndAreCheckedAgainOnceTheirFilesHaveRested) {
    auto viewModel = started();
    PlannedOperation fresh = fileMove("/in/b.png", "/Cafe/Working/b.png");
    // Saved half a second short of the time a file must be left alone.
    fresh.expected->modified = now - (SafetyValidator::defaultStabilityInterval - 0.5);
    const OperationPlan tray =
        planOf({fileMove("/in/a.png", "/Cafe/Working/a.png"), fresh, fileMove("/in/c.png", "/Cafe/Working/c.png")});
    const size_t first = script->calls.size();
    viewModel->quickMove()->prepareClean();
    script->answer(first, tray);
    script->answer(first + 1, blocking(tray, 1, SafetyValidator::possiblyActive));

    viewModel->quickMove()->execute();
    const OperationPlan& running = script->arguments<OperationPlan>(2);
    EXPECT_EQ(running.id, tray.id);
    // The run gets the first and third moves under the tray's id; the second is held back, not
    // refused.
    EXPECT_EQ(running.operations, (std::vector{tray.operations[0], tray.operations[2]}));
    // The indices 0 and 1 count within the shortened plan, where they are a.png and c.png, not
    // within the tray.
    Snapshot ran = runOutcome(running, {0, 1}, false, {});
    ran.files = {waiting("/in/b.png")};
    script->answer(2, ran);
    EXPECT_EQ(viewModel->quickMove()->notice(), QStringLiteral("Đã xếp gọn 2 tệp!"));
    // Holding a move back is no failure, so no error is shown although a file stayed behind.
    EXPECT_EQ(viewModel->quickMove()->error(), std::nullopt);
    EXPECT_EQ(viewModel->quickMove()->undoBatch(), tray.id);

    // The held move stays, as a batch of its own that the engine makes; the journal never saw it, so
    // it keeps its id.
    ASSERT_EQ(script->methods().last(), QStringLiteral("remainder"));
    EXPECT_EQ(script->arguments<OperationPlan>(3).operations, std::vector{tray.operations[1]});
    const OperationPlan left = PlanRemainder::of(script->arguments<OperationPlan>(3), ran.history, now).plan;
    // The run has used up the tray's id, and the undo offer now names it. The held move therefore
    // needs a different batch.
    EXPECT_NE(left.id, tray.id);
    ASSERT_EQ(left.operations.size(), 1u);
    EXPECT_EQ(left.operations[0].id, fresh.id);
    EXPECT_EQ(left.operations[0].batchID, left.id);
    script->answer(3, left);
    EXPECT_EQ(script->arguments<OperationPlan>(4), left);
    script->answer(4, blocking(left, 0, SafetyValidator::possiblyActive));
    EXPECT_EQ(viewModel->quickMove()->plan(), left);
    EXPECT_FALSE(viewModel->busy());
    viewModel->quickMove()->execute(); // nothing may run yet
    // The five calls are plan, preview, run, remainder and preview. The only move left is still
    // blocked, so execute adds none.
    EXPECT_EQ(script->calls.size(), 5u);

    // Nobody asks: once the file has rested, the tray is checked again.
    QTRY_COMPARE_WITH_TIMEOUT(script->calls.size(), 6u, 20000);
    EXPECT_EQ(script->methods().last(), QStringLiteral("preview"));
    EXPECT_EQ(script->arguments<OperationPlan>(5), left);
    EXPECT_FALSE(viewModel->busy()) << "the check keeps the user from nothing";
    script->answer(5, passing(left));
    EXPECT_EQ(viewModel->quickMove()->checks(), passing(left));
    // With the second check passed, the move that was held back can run at last.
    viewModel->quickMove()->execute();
    EXPECT_EQ(script->methods().last(), QStringLiteral("run"));
}

// An unreachable folder holds a move back just as a recently changed file does, instead of
// blocking the whole tray.
TEST_F(QuickMoveTest, AMoveWaitingForAFolderStaysInTheTrayWhileTheRestRuns) {
    const QString missing = SafetyValidator::folderUnreachable(FilePath::absolute("/Inbox2"));
    auto viewModel = started();
    const OperationPlan tray =
        planOf({fileMove("/in/a.png", "/Cafe/Working/a.png"), fileMove("/Inbox2/b.png", "/Cafe/Working/b.png")});
    const size_t first = script->calls.size();
    viewModel->quickMove()->prepareClean();
    script->answer(first, tray);
    script->answer(first + 1, blocking(tray, 1, missing));

    viewModel->quickMove()->execute();
    const OperationPlan& running = script->arguments<OperationPlan>(2);
    EXPECT_EQ(running.operations, std::vector{tray.operations[0]});
    // The scan cannot see into the renamed folder: its file is not among the waiting ones.
    Snapshot ran = runOutcome(running, {0}, false, {});
    // An absent file normally costs a move its place in the tray. Here the reason of its check is
    // an unreachable folder, so its absence from the scan proves nothing and the move must be
    // kept.
    ran.files = {};
    script->answer(2, ran);
    EXPECT_EQ(viewModel->quickMove()->notice(), QStringLiteral("Đã xếp gọn 1 tệp!"));
    EXPECT_EQ(viewModel->quickMove()->error(), std::nullopt);

    ASSERT_EQ(script->methods().last(), QStringLiteral("remainder"));
    const OperationPlan left = PlanRemainder::of(script->arguments<OperationPlan>(3), ran.history, now).plan;
    ASSERT_EQ(left.operations.size(), 1u);
    EXPECT_EQ(left.operations[0].id, tray.operations[1].id) << "the choice is kept, not thrown away";
    script->answer(3, left);
    script->answer(4, blocking(left, 0, missing));
    EXPECT_EQ(viewModel->quickMove()->plan(), left);
    EXPECT_EQ(viewModel->quickMove()->checks(), blocking(left, 0, missing));
    EXPECT_FALSE(viewModel->busy());
    viewModel->quickMove()->execute(); // nothing may run until the folder is granted again
    // Both parts of the tray's history are behind it, five calls in all; the remaining move is
    // still blocked, so there is nothing to run.
    EXPECT_EQ(script->calls.size(), 5u);
}

// Goes through one error three times: reported again, no longer reported, and then a different one
// that a change of the granted folders settles.
TEST_F(QuickMoveTest, TheErrorLineKeepsOnlyWhatTheEngineStillReports) {
    const QString revoked = QStringLiteral("Permission revoked or folder unavailable. Reconnect /in.");
    auto viewModel = started();
    viewModel->scan();
    script->answer(0, liveRun());
    openTray(*viewModel, planOf({fileMove("/in/a.png", "/Cafe/Working/a.png")}));
    viewModel->quickMove()->execute();
    script->refuse(3, revoked);
    ASSERT_EQ(viewModel->quickMove()->error(), revoked);

    // Looked at again and still unreachable: the line stays. The tray the run kept is checked again.
    viewModel->scan();
    Snapshot unreachable = liveRun();
    // The scan lists the same text as the error shown, which is why the error survives this scan.
    unreachable.issues = {revoked};
    script->answer(4, unreachable);
    ASSERT_EQ(script->methods().last(), QStringLiteral("preview"));
    script->answer(5, passing(script->arguments<OperationPlan>(5)));
    EXPECT_EQ(viewModel->quickMove()->error(), revoked);
    // Reachable again: it goes.
    viewModel->scan();
    script->answer(6, liveRun());
    script->answer(7, passing(script->arguments<OperationPlan>(7)));
    // This scan lists no issues, so the text has lost its support and is cleared, although the
    // user did nothing about it.
    EXPECT_EQ(viewModel->quickMove()->error(), std::nullopt);

    // The folders changed: a refusal that asked for a folder no longer holds.
    viewModel->quickMove()->prepareMove(QStringLiteral("fp"), newUuid(), Category::working, true, std::nullopt, true);
    script->refuse(8, QStringLiteral("Cấp quyền thư mục đích trước khi sắp xếp."));
    ASSERT_TRUE(viewModel->quickMove()->error().has_value());
    // The id belongs to no known folder. What counts is that the engine's answer brings a list of
    // grants that differs from the one before.
    viewModel->settings()->removeGrant(newUuid());
    Snapshot regranted = liveRun();
    regranted.state.grants = {FolderGrant{}};
    script->answer(9, regranted);
    EXPECT_EQ(viewModel->quickMove()->error(), std::nullopt);
}

// Grouping skips the tray: its plan runs as soon as the engine answers. Its result is told by the
// grouping's own notice and the view model's general error, not by the tray's.
TEST_F(ViewModelTest, GroupingCountsTheFilesTheRunActuallyMoved) {
    struct Case {
        const char* name;
        std::vector<size_t> completed;
        bool dryRun;
        QStringList issues;
        std::optional<QString> notice;
        std::optional<QString> error;
        // Defaulted, so that cases without a journaled refusal can leave the last value out.
        std::map<size_t, QString> refusals = {}; // journaled as refused, with the reason
    };
    // When files did move, an issue becomes an error only if the journal names a refused file:
    // "one refused" shows b.png with its reason, "one failed" shows just the notice. When none
    // moved, the first issue is the error, or else a general text that differs between a real run
    // and a dry run.
    const std::vector<Case> cases = {
        {"all moved", {0, 1, 2}, false, {}, QStringLiteral("Đã gom 3 tệp vào thư mục Ảnh gốc!"), std::nullopt},
        // The file that stayed is named with its reason beside the notice.
        {"one refused",
         {0, 2},
         false,
         {QStringLiteral("b.png: Source changed.")},
         QStringLiteral("Đã gom 2 tệp vào thư mục Ảnh gốc!"),
         QStringLiteral("b.png: Source changed."),
         {{1, QStringLiteral("Source changed.")}}},
        {"one failed",
         {0, 2},
         false,
         {QStringLiteral("Source changed.")},
         QStringLiteral("Đã gom 2 tệp vào thư mục Ảnh gốc!"),
         std::nullopt},
        {"none moved", {}, false, {QStringLiteral("Source changed.")}, std::nullopt, QStringLiteral("Source changed.")},
        {"none moved, no issue", {}, false, {}, std::nullopt, QStringLiteral("Chưa chuyển được tệp. Hãy quét lại.")},
        {"dry run",
         {},
         true,
         {QStringLiteral("Mô phỏng: chưa thay đổi tệp.")},
         std::nullopt,
         QStringLiteral("Mô phỏng: chưa thay đổi tệp.")},
        {"dry run, no issue", {}, true, {}, std::nullopt, QStringLiteral("Mô phỏng xong; chưa thay đổi tệp.")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = started();
        // An error from before must be gone once the grouping starts, or it would pass for the
        // result of this run.
        viewModel->setError(QStringLiteral("earlier"));
        const FilePath parent = FilePath::absolute("/jobs/Cafe/Working");
        // Three copies of one record are enough, as the plan answered below does not depend on
        // them.
        const std::vector<FileRecord> files(3, FileRecord{parent / QStringLiteral("a.png"), parent, {}, {}, {}});

        viewModel->grouping()->group(files, QStringLiteral("Ảnh gốc"), parent);
        EXPECT_EQ(viewModel->error(), std::nullopt);
        EXPECT_EQ(script->arguments<GroupArguments>(0).folderName, QStringLiteral("Ảnh gốc"));
        const OperationPlan plan = planOf({fileMove("/jobs/Cafe/Working/a.png", "/jobs/Cafe/Working/Ảnh gốc/a.png"),
                                           fileMove("/jobs/Cafe/Working/b.png", "/jobs/Cafe/Working/Ảnh gốc/b.png"),
                                           fileMove("/jobs/Cafe/Working/c.png", "/jobs/Cafe/Working/Ảnh gốc/c.png")});
        script->answer(0, plan);
        // Exactly two calls: the plan goes straight to the run.
        ASSERT_EQ(script->methods(), (QStringList{"groupFilesInProject", "run"})); // no review, no preview
        Snapshot ran = runOutcome(plan, test.completed, test.dryRun, test.issues);
        for (const auto& [index, reason] : test.refusals) {
            ran.history.push_back(refusedEntry(plan.operations[index], reason));
        }
        script->answer(1, ran);
        EXPECT_EQ(viewModel->grouping()->notice(), test.notice);
        EXPECT_EQ(viewModel->quickMove()->notice(), std::nullopt)
            << "told in the studio, not later on the sorting page";
        EXPECT_EQ(viewModel->error(), test.error);
        // Even when some files stayed behind, a grouping puts nothing into the tray.
        EXPECT_EQ(viewModel->quickMove()->plan(), std::nullopt);
        EXPECT_FALSE(viewModel->busy());
    }

    auto viewModel = started();
    viewModel->grouping()->group({}, QStringLiteral("Ảnh gốc"), FilePath::absolute("/jobs/Cafe"));
    // A refusal while planning ends the action after one call, with the engine's text as the error
    // and the view model free again.
    script->refuse(0, QStringLiteral("Cấp quyền thư mục dự án trước khi nhóm tệp."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Cấp quyền thư mục dự án trước khi nhóm tệp."));
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(QuickMoveTest, TheTrayRowsFollowTheChecksByOperationAndTheRowActionsTakeIdTexts) {
    auto viewModel = withTray();
    KeyedListModel* rows = viewModel->quickMove()->checkList();
    // Checks the model's signals against its contents on each change for the rest of the test and
    // aborts at the first contradiction.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const OperationPlan tray = *viewModel->quickMove()->plan();
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(rows->get(0)["id"], uuidText(tray.operations[0].id));
    EXPECT_EQ(rows->get(1)["destinationName"], QStringLiteral("Cafe-02.png"));
    EXPECT_FALSE(viewModel->quickMove()->isUndo());

    // A rename re-checks the whole plan: the other row keeps its place and its delegate.
    const QPersistentModelIndex first = rows->index(0);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
    // Text that is not an id is ignored, with no engine call after the four that filled the tray.
    viewModel->quickMove()->editNameById(QStringLiteral("not an id"), QStringLiteral("Menu.png"));
    EXPECT_EQ(script->calls.size(), 4u);
    viewModel->quickMove()->editNameById(uuidText(tray.operations[1].id), QStringLiteral("Menu.png"));
    const OperationPlan& edited = script->arguments<OperationPlan>(4);
    script->answer(4, blocking(edited, 1, QStringLiteral("Name conflict.")));
    EXPECT_TRUE(first.isValid());
    EXPECT_EQ(first.row(), 0);
    // Neither a removal nor a reset may occur: a view would then destroy the row's delegate, and
    // with it any editing under way.
    EXPECT_EQ(removed.count() + reset.count(), 0);
    EXPECT_EQ(rows->get(1)["destinationName"], QStringLiteral("Menu.png"));
    // The check result lands on the row of the operation it belongs to, next to the changed name.
    EXPECT_EQ(rows->get(1)["issue"], QStringLiteral("Name conflict."));

    viewModel->quickMove()->removeById(uuidText(tray.operations[0].id));
    script->answer(5, passing(script->arguments<OperationPlan>(5)));
    ASSERT_EQ(rows->count(), 1);
    // The row that remains is found by its operation's id, although its position has moved from 1
    // to 0.
    EXPECT_EQ(rows->get(0)["id"], uuidText(tray.operations[1].id));

    viewModel->quickMove()->cancel();
    EXPECT_EQ(rows->count(), 0);
    // The same list now shows an undo. Both isUndo and the row's type follow the operations in the
    // new plan.
    openTray(*viewModel, planOf({undoOf("/Cafe/Working/a.png", "/in/a.png")}));
    EXPECT_TRUE(viewModel->quickMove()->isUndo());
    EXPECT_EQ(rows->get(0)["type"], QStringLiteral("undo"));
}

/*
 * Drives a KivoViewModel against a scripted engine and checks what it publishes at the start,
 * while an action runs, when a snapshot is applied and when it is torn down. Most tests get a view
 * model from make(), whose start is still pending, or from started(), let it post calls that the
 * shared script records in order, then answer or refuse a call by its index and read the view
 * model. Saved sessions are written to disk before the view model is made, because they come back
 * only when the engine has started. The last test uses an engine on a real thread, so that an
 * answer is still under way at destruction.
 */
#include "view_model_harness.h"

#include "app/engine_link/data_folder.h"
#include "app/engine_link/worker_thread.h"
#include "app/view_model/kivo_view_model.h"
#include "core/base/errors.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <future>

using namespace kivo;
using namespace kivo::testing;

namespace {

// The reason handed to startFails. The view model puts its own sentence in front of it, so the
// tests compare the joined text.
const QString anotherInstance = QStringLiteral("Một bản Kivo khác đang chạy. Hãy thoát bản đó trước.");

} // namespace

// Raw values match exactly, case included: "Overview" names a page and "overview" gives nullopt
// instead of falling back to some default page.
TEST(Page, OnlyTheExactRawValueNamesAPage) {
    EXPECT_EQ(json::fromRawValue<Page>(QStringLiteral("Overview")), Page::overview);
    EXPECT_EQ(json::fromRawValue<Page>(QStringLiteral("overview")), std::nullopt);
    EXPECT_EQ(json::fromRawValue<Page>(QString()), std::nullopt);
    EXPECT_EQ(json::rawValue(Page::companion), QStringLiteral("Companion"));
    EXPECT_EQ(pageSymbol(Page::history), QStringLiteral("clock.arrow.circlepath"));
}

// After a failed start the session on disk must stay byte for byte as it was, or stay absent. The
// view model never restored it, so writing its own blank state there would lose what the user had
// saved.
TEST_F(ViewModelTest, AnEngineThatCannotStartLeavesNoSessionBehind) {
    // The round without a file comes first, since the other one writes the session file into the
    // same folder.
    for (const bool savedBefore : {false, true}) {
        SCOPED_TRACE(savedBefore ? "a session was saved before" : "no session yet");
        QByteArray savedBytes;
        if (savedBefore) {
            WorkspaceSession saved;
            saved.page = QStringLiteral("History");
            // The encoded bytes are kept so that the end of the round can compare the whole file
            // and not just the page in it.
            savedBytes = json::encodeDocument(saved);
            writeFile(sessionFile(), savedBytes);
        }

        auto viewModel = make();
        script->startFails(anotherInstance);

        const QString text = QStringLiteral("Không đọc được dữ liệu. Đã khóa thao tác tệp. ") + anotherInstance;
        EXPECT_EQ(viewModel->startupFailure(), text);
        EXPECT_EQ(viewModel->error(), text);
        // The saved page is History in the second round, yet the page stays at the overview: a
        // failed start restores nothing.
        EXPECT_EQ(viewModel->navigation()->page(), Page::overview);

        // These change the page, the filter, the studio project and the workspace, and the last
        // one asks the engine. None of it may reach the session file or the script once the start
        // has failed, and the refused action must not leave the view model busy.
        viewModel->navigation()->setPage(Page::studio);
        viewModel->sorting()->setFilter(QStringLiteral("Ready"));
        viewModel->setStudioProjectID(newUuid());
        viewModel->storeWorkspace(WorkspaceSession{});
        viewModel->runner().perform(script->pendingCall());
        EXPECT_TRUE(script->calls.empty());
        EXPECT_FALSE(viewModel->busy());

        if (savedBefore) {
            EXPECT_EQ(readFile(sessionFile()), savedBytes);
        } else {
            EXPECT_FALSE(exists(sessionFile()));
        }
    }
}

// The folder lookup is a callback that may throw. The constructor has to turn the exception into a
// startup failure, since it is called here without a try and an escaping SystemError would fail
// the test.
TEST_F(ViewModelTest, ADataFolderThatCannotBeFoundFailsTheStartWithItsReason) {
    KivoViewModelEnvironment environment;
    environment.engine = std::make_unique<FakeEngine>(script);
    environment.dataFolder = []() -> FilePath { throw SystemError(ENOTDIR); };
    KivoViewModel viewModel(std::move(environment));

    // Read straight after construction: this failure does not wait for the event loop, because the
    // engine is never asked.
    EXPECT_EQ(viewModel.startupFailure(),
              QStringLiteral("Không đọc được dữ liệu. Đã khóa thao tác tệp. ") + SystemError(ENOTDIR).description());
    EXPECT_EQ(viewModel.error(), viewModel.startupFailure());
    // startedWith is filled when the engine's start is called, so an empty one shows that the
    // failure came before the engine was involved.
    EXPECT_FALSE(script->startedWith.has_value());
}

// The lookup creates the share folder but not the Kivo folder inside it; it only returns that
// path.
TEST_F(ViewModelTest, TheDefaultDataFolderLiesInTheUsersDataFolder) {
    // qgetenv gives a null array for a variable that is not set, which the end of the test uses to
    // choose between unsetting it and putting the old value back.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    const FilePath share = temp / QStringLiteral("home/.local/share");
    qputenv("XDG_DATA_HOME", share.path().toUtf8());
    EXPECT_EQ(defaultDataFolder(), share.appending(QStringLiteral("Kivo")));
    EXPECT_TRUE(exists(share));
    EXPECT_FALSE(exists(share.appending(QStringLiteral("Kivo"))));

    // A plain file stands where a parent folder is needed, so "file/share" cannot be created and
    // the lookup has to throw.
    writeFile(temp / QStringLiteral("file"));
    qputenv("XDG_DATA_HOME", (temp / QStringLiteral("file/share")).path().toUtf8());
    EXPECT_THROW(defaultDataFolder(), SystemError);

    // The environment belongs to the whole process, so tests that run later would otherwise look
    // for their data under this test's folder.
    if (previous.isNull()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", previous);
    }
}

// make() has already asked the engine to start, as startedWith shows, but the script has not
// answered. An action in that gap is dropped: it is not posted, not kept for later, and does not
// set busy.
TEST_F(ViewModelTest, ActionsDoNothingUntilTheEngineRuns) {
    auto viewModel = make();
    viewModel->runner().perform(script->pendingCall());
    EXPECT_TRUE(script->calls.empty());
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(script->startedWith, dataFolder);
}

// The window shown at the start has its files scanned right behind the engine's start, before the
// main thread hears that the engine runs; the scan holds the engine as any scan does.
TEST_F(ViewModelTest, AScanAskedAtTheStartRunsRightBehindIt) {
    // The saved filter serves as a marker: reading it when the files arrive tells whether the
    // session had been restored by then.
    WorkspaceSession saved;
    saved.sortFilter = QStringLiteral("Ready");
    writeFile(sessionFile(), json::encodeDocument(saved));
    auto viewModel = make();
    viewModel->scanAtStart();
    viewModel->scanAtStart();
    ASSERT_EQ(script->methods(), QStringList{"scan"}) << "posted at once, and once";
    // The scan is posted but does not count as a running action yet. Busy follows once the start
    // has succeeded, as the next test shows.
    EXPECT_FALSE(viewModel->busy());

    // Optional, so that a filesChanged that never came (nullopt) differs from one that came before
    // the filter was restored.
    std::optional<QString> filterWhenApplied;
    QObject::connect(viewModel.get(), &KivoViewModel::filesChanged,
                     [&] { filterWhenApplied = viewModel->sorting()->filter(); });
    Snapshot scanned = withMessages({QStringLiteral("scanned")});
    scanned.files = {Classification{fileRecordAt("/in/a.png"), {}, Category::reference, ConfidenceState::noIdea}};
    // The scan is answered before the start is, so both results are waiting when events run. The
    // view model has to handle the start first, which restores the session, and only then publish
    // the files.
    script->answer(0, scanned);
    script->startSucceeds();
    QCoreApplication::processEvents();
    EXPECT_EQ(viewModel->messages(), QStringList{QStringLiteral("scanned")});
    EXPECT_EQ(filterWhenApplied, QStringLiteral("Ready")) << "the session is back before the files";
    EXPECT_FALSE(viewModel->busy());

    // Once the engine runs, a scan is asked for as always.
    viewModel->scanAtStart();
    // With the engine running, scanAtStart posts nothing, so the list still holds the one scan
    // from the start; an ordinary scan() is what adds the second.
    EXPECT_EQ(script->methods(), QStringList{"scan"});
    viewModel->scan();
    EXPECT_TRUE(viewModel->busy());
    // The extra parentheses keep the macro from taking the comma between the braces as the end of
    // its argument.
    EXPECT_EQ(script->methods(), (QStringList{"scan", "scan"}));
}

// The opposite order to the test before: the start succeeds while its scan is still unanswered.
// The view model then takes that scan as its running action, so busy is set and a further scan()
// is dropped until the answer comes.
TEST_F(ViewModelTest, AScanAskedAtTheStartHoldsTheEngineUntilItAnswers) {
    auto viewModel = make();
    viewModel->scanAtStart();
    script->startSucceeds();
    QCoreApplication::processEvents();
    EXPECT_TRUE(viewModel->busy());
    viewModel->scan();
    EXPECT_EQ(script->methods(), QStringList{"scan"}) << "the start's scan is the one under way";
    script->answer(0, withMessages({QStringLiteral("scanned")}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(viewModel->messages(), QStringList{QStringLiteral("scanned")});
}

// Two failures arrive here, the scan's and the start's. Their texts differ, so the final
// comparison would show it if the scan's refusal had replaced the start's failure.
TEST_F(ViewModelTest, AScanAskedAtAStartThatFailsIsNeitherFollowedNorTold) {
    auto viewModel = make();
    viewModel->scanAtStart();
    script->refuse(0, QStringLiteral("The engine is not running."));
    script->startFails(anotherInstance);
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(viewModel->error(), viewModel->startupFailure()) << "only the start's failure is told";
}

// One action runs at a time, and both perform and performFeedback keep to that. What is asked for
// meanwhile is lost, so a caller that needs it has to ask again.
TEST_F(ViewModelTest, ASecondActionWhileBusyIsDroppedNotQueued) {
    auto viewModel = started();
    // Two signals are expected in all: one when the first action begins and one when it ends. The
    // two dropped actions must add none.
    QSignalSpy busy(viewModel.get(), &KivoViewModel::busyChanged);

    viewModel->runner().perform(script->pendingCall());
    EXPECT_TRUE(viewModel->busy());
    viewModel->runner().perform(script->pendingCall());
    viewModel->runner().performFeedback(KivoActionFeedback{}, script->pendingCall());
    ASSERT_EQ(script->calls.size(), 1u);

    script->answer(0, withMessages({QStringLiteral("first")}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(viewModel->messages(), QStringList{QStringLiteral("first")});
    EXPECT_EQ(busy.count(), 2);
    // Counted again after the answer, because a queued action would have been posted at the moment
    // busy ended.
    EXPECT_EQ(script->calls.size(), 1u);
    // The dropped performFeedback must not show its feedback on the strength of the first action's
    // success.
    EXPECT_FALSE(viewModel->actionFeedback().has_value());
}

// Calls 0, 1 and 2 succeed, fail and succeed. The failure leaves the messages of call 0 in place,
// and call 2 replaces the messages but not the error, so a user can still read it after later work
// has gone well.
TEST_F(ViewModelTest, AFailedActionKeepsTheLastSnapshotAndItsErrorOutlastsLaterSuccess) {
    auto viewModel = started();
    viewModel->runner().perform(script->pendingCall());
    script->answer(0, withMessages({QStringLiteral("scanned")}));

    viewModel->runner().perform(script->pendingCall());
    script->refuse(1, QStringLiteral("Dự án không còn khả dụng."));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Dự án không còn khả dụng."));
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(viewModel->messages(), QStringList{QStringLiteral("scanned")});

    viewModel->runner().perform(script->pendingCall());
    script->answer(2, withMessages({QStringLiteral("again")}));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Dự án không còn khả dụng."));
    EXPECT_EQ(viewModel->messages(), QStringList{QStringLiteral("again")});
}

// An engine that cannot write its data folder shows everything and says why, above every page and in
// the popover, until a snapshot says it can write again.
TEST_F(ViewModelTest, AReadOnlyEngineIsToldUntilItCanWriteAgain) {
    auto viewModel = started();
    QSignalSpy changed(viewModel.get(), &KivoViewModel::readOnlyChanged);
    Snapshot full;
    full.readOnly = QStringLiteral("Kivo đang chỉ đọc: không ghi được journal.json trong thư mục dữ liệu /d/Kivo.");
    viewModel->apply(full);
    viewModel->apply(full);
    EXPECT_EQ(viewModel->readOnly(), full.readOnly);
    // Read by name through Qt's property system, as QML would, so this also checks that the
    // property is declared under that name.
    EXPECT_EQ(viewModel->property("popoverNotice").toString(), *full.readOnly);
    EXPECT_EQ(changed.count(), 1) << "the same reason again changes nothing";

    // A default snapshot carries no read-only reason, which is how the engine says it can write
    // again. That makes the second and last change signal.
    viewModel->apply(Snapshot{});
    EXPECT_EQ(viewModel->readOnly(), std::nullopt);
    EXPECT_EQ(viewModel->property("popoverNotice").toString(), QString());
    EXPECT_EQ(changed.count(), 2);
}

// The same feedback is tried twice, first with a refusal and then with a success, so that the only
// difference between the two outcomes is the engine's answer.
TEST_F(ViewModelTest, FeedbackFollowsOnlyASuccessfulActionAndDropsAVanishedStudioProject) {
    auto viewModel = started();
    const Project project = Project::make(QStringLiteral("Cafe"), FilePath::absolute("/jobs/Cafe"));
    Snapshot withProject;
    // The project has to be in the applied state first, so that its absence from a later snapshot
    // is a real disappearance.
    withProject.state.projects = {project};
    viewModel->apply(withProject);
    WorkspaceSession session;
    session.folder = QStringLiteral("Post");
    viewModel->setStudioProjectID(project.id);
    viewModel->storeWorkspace(session);

    KivoActionFeedback feedback;
    feedback.kind = KivoActionFeedback::Kind::trash;
    feedback.name = project.name;
    feedback.isFolder = true;

    viewModel->runner().performFeedback(feedback, script->pendingCall());
    script->refuse(0, QString::fromUtf8("Job đã thay đổi. Hãy mở lại danh sách dự án."));
    EXPECT_FALSE(viewModel->actionFeedback().has_value());
    EXPECT_EQ(viewModel->studioProjectID(), project.id);
    EXPECT_FALSE(viewModel->busy());

    viewModel->runner().performFeedback(feedback, script->pendingCall());
    // The default snapshot has no projects. Applying it clears the studio project and the folder
    // stored in its workspace, while the feedback, which carries its own copy of the name, is
    // still shown.
    script->answer(1, Snapshot{});
    ASSERT_TRUE(viewModel->actionFeedback().has_value());
    EXPECT_EQ(viewModel->actionFeedback()->id, feedback.id);
    EXPECT_EQ(viewModel->studioProjectID(), std::nullopt);
    EXPECT_EQ(viewModel->workspace().folder, QString());
    EXPECT_FALSE(viewModel->busy());
}

// completedFeedback reads what happened from the snapshot's history and not from the plan, which
// only says what was intended. Each case pairs the planned operations with the status each one
// reached.
TEST_F(ViewModelTest, CompletedFeedbackCountsOnlyCompletedOperations) {
    using Kind = KivoActionFeedback::Kind;
    const auto move = [](const char* to) { return plannedOperation(OperationType::move, QString::fromUtf8(to)); };
    const auto rename = [](const char* to) { return plannedOperation(OperationType::rename, QString::fromUtf8(to)); };
    const auto undo = [](const char* to) { return plannedOperation(OperationType::undo, QString::fromUtf8(to)); };
    constexpr auto done = OperationStatus::completed;
    constexpr auto failed = OperationStatus::failed;

    struct Case {
        const char* name;
        std::vector<PlannedOperation> operations;
        std::vector<OperationStatus> statuses; // per operation; planned means not journaled
        bool dryRun;
        // No kind means that no feedback is expected at all.
        std::optional<Kind> kind;
        QString shown;
        int count;
    };
    // In the first case the statuses are done, failed, done, so two of three operations count and
    // the text is "2 tệp". With a single completed operation the text is its file name, as
    // "/p/Poster final.png" gives "Poster final.png". In the third case the move failed, so the
    // kind comes from the rename behind it.
    const std::vector<Case> cases = {
        {"three moves, one skipped",
         {move("/p/a.png"), move("/p/b.png"), move("/p/c.png")},
         {done, failed, done},
         false,
         Kind::move,
         QString::fromUtf8("2 tệp"),
         2},
        {"one rename",
         {rename("/p/Poster final.png")},
         {done},
         false,
         Kind::rename,
         QStringLiteral("Poster final.png"),
         1},
        {"kind of the first completed",
         {move("/p/a.png"), rename("/p/b.png")},
         {failed, done},
         false,
         Kind::rename,
         QStringLiteral("b.png"),
         1},
        {"undo", {undo("/p/a.png"), undo("/p/b.png")}, {done, done}, false, Kind::undo, QString::fromUtf8("2 tệp"), 2},
        {"nothing completed", {move("/p/a.png")}, {OperationStatus::planned}, false, std::nullopt, {}, 0},
        {"dry run", {move("/p/a.png"), move("/p/b.png")}, {done, done}, true, std::nullopt, {}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = started();
        const OperationPlan plan = OperationPlan::make(newUuid(), test.operations);
        Snapshot run = liveRun();
        // A dry run touches no files, so even entries marked completed must give no feedback.
        run.state.settings.dryRun = test.dryRun;
        for (size_t i = 0; i < test.operations.size(); ++i) {
            // An operation left as planned gets no history entry, which stands for a run that
            // never reached it.
            if (test.statuses[i] != OperationStatus::planned) {
                // A failed entry is recorded with the outcome skipped; a completed one carries no
                // outcome.
                const auto outcome =
                    test.statuses[i] == failed ? std::optional(OperationOutcome::skipped) : std::nullopt;
                run.history.push_back(journalEntry(test.operations[i], test.statuses[i], outcome));
            }
        }
        viewModel->apply(run);
        viewModel->runner().completedFeedback(plan, run);

        const auto& feedback = viewModel->actionFeedback();
        if (!test.kind) {
            EXPECT_FALSE(feedback.has_value());
            continue;
        }
        ASSERT_TRUE(feedback.has_value());
        EXPECT_EQ(feedback->kind, *test.kind);
        EXPECT_EQ(feedback->name, test.shown);
        EXPECT_EQ(feedback->count, test.count);
        EXPECT_FALSE(feedback->isFolder);
        EXPECT_TRUE(feedback->image.isNull());
    }
}

// What the first snapshot lets in (the pages) is made once, over all of it: it is announced after
// its state, files and issues are published, never while its state alone is.
TEST_F(ViewModelTest, TheFirstSnapshotIsAnnouncedOnceWhole) {
    auto viewModel = started();
    Snapshot snapshot;
    snapshot.state.projects = {Project::make(QStringLiteral("Atlas"), FilePath::absolute("/jobs/Atlas"))};
    snapshot.files = {Classification{fileRecordAt("/in/a.png"), {}, Category::reference, ConfidenceState::noIdea}};
    snapshot.issues = {QStringLiteral("Không truy cập được thư mục: /a")};
    // Set when stateChanged fires with hasSnapshot() already true but nothing announced yet. A
    // listener would then build its pages from the state while files and issues were still
    // missing.
    bool seenWithTheStateAlone = false;
    std::vector<std::pair<qsizetype, qsizetype>> announced; // files and issues as it was announced
    QObject::connect(viewModel.get(), &KivoViewModel::stateChanged, viewModel.get(), [&] {
        seenWithTheStateAlone = seenWithTheStateAlone || (viewModel->hasSnapshot() && announced.empty());
    });
    // The sizes are taken inside the signal handler. The expected pair {1, 1} therefore proves
    // that the file and the issue were in place at that moment, not merely by the end of apply().
    QObject::connect(viewModel.get(), &KivoViewModel::hasSnapshotChanged, viewModel.get(),
                     [&] { announced.emplace_back(viewModel->files().size(), viewModel->issues().size()); });
    viewModel->apply(snapshot);
    // The second apply of the same snapshot checks that the announcement belongs to the first one
    // only.
    viewModel->apply(snapshot);
    EXPECT_FALSE(seenWithTheStateAlone);
    EXPECT_EQ(announced, (std::vector<std::pair<qsizetype, qsizetype>>{{1, 1}})) << "once, with its files and issues";
    EXPECT_TRUE(viewModel->hasSnapshot());
}

// Recent projects are ordered by last activity, or by creation where there was none, newest first.
// Active was created at 50 but used at 300, so it leads; Older and Tie both stand at 100 and come
// out in the order they have in the state, which is also their order by name.
TEST_F(ViewModelTest, DerivedListsFollowTheState) {
    auto viewModel = started();
    Project older = Project::make(QStringLiteral("Older"), FilePath::absolute("/jobs/Older"));
    older.createdAt = Instant{100};
    Project active = Project::make(QStringLiteral("Active"), FilePath::absolute("/jobs/Active"));
    active.createdAt = Instant{50};
    active.lastActivity = Instant{300};
    Project tie = Project::make(QStringLiteral("Tie"), FilePath::absolute("/jobs/Tie"));
    tie.createdAt = Instant{100};
    Snapshot snapshot;
    snapshot.state.projects = {older, active, tie};
    viewModel->apply(snapshot);

    std::vector<QString> names;
    for (const Project& project : viewModel->recentProjects()) names.push_back(project.name);
    EXPECT_EQ(names, (std::vector<QString>{"Active", "Older", "Tie"}));
    // Looking up no id gives no project, so callers may pass an optional selection straight
    // through.
    EXPECT_EQ(viewModel->project(std::nullopt), std::nullopt);
    EXPECT_EQ(viewModel->project(tie.id)->name, QStringLiteral("Tie"));
    EXPECT_TRUE(viewModel->ready().empty());
}

namespace {

// An engine on a real thread whose one call runs until the view model lets the engine go, so that
// the view model is torn down while the call is under way.
struct SlowWorker {
    ~SlowWorker() { gone = true; }
    // Static, because the worker is created inside the thread's start callback and no longer
    // exists when the test asks. Atomic, because it is shared between the worker thread and the
    // test's thread.
    static inline std::atomic<bool> gone = false;
};

// Only its start and its one slow call run on the thread; every other call is the fake's.
class ThreadedEngine : public FakeEngine {
public:
    // The engine gets a script of its own, so nothing it is asked shows up in the fixture's
    // script.
    ThreadedEngine() : FakeEngine(std::make_shared<EngineScript>()) {}
    // Before the thread is joined.
    ~ThreadedEngine() override { leaving_.set_value(); }
    Reply<std::monostate> start(const FilePath&) override {
        return thread_.start([] { return std::make_unique<SlowWorker>(); });
    }
    // May be called once per engine: a promise hands out its future a single time, and a second
    // get_future throws.
    QFuture<EngineReply<Snapshot>> slowSnapshot() {
        // The future is taken here on the calling thread, not inside the call. Sharing it makes
        // the lambda copyable, which a plain std::future would prevent.
        return thread_.call([left = leaving_.get_future().share()](SlowWorker&) {
            left.wait();
            return withMessages({QStringLiteral("late")});
        });
    }

private:
    // Declared before thread_, so it is destroyed after it. The destructor body has set the value
    // by then, which lets the waiting call return; without that the thread could never finish and
    // destruction would hang.
    std::promise<void> leaving_;
    WorkerThread<SlowWorker> thread_;
};

} // namespace

// Both halves read a flag in QObject::destroyed, which the QObject base emits after the view
// model's own members are gone. The flag must be true by then, or the engine could outlive the
// object its answers are meant for.
TEST_F(ViewModelTest, TheEngineIsJoinedBeforeTheViewModelGoesAndLateAnswersLandNowhere) {
    bool engineGoneFirst = false;
    {
        auto viewModel = started();
        // This call is left unanswered on purpose, so that an action is still open when the view
        // model goes.
        viewModel->runner().perform(script->pendingCall());
        QObject::connect(viewModel.get(), &QObject::destroyed, [&] { engineGoneFirst = script->engineGone; });
    }
    EXPECT_TRUE(engineGoneFirst);

    // The same with the engine on its own thread and its answer still on the way: the join fulfils it
    // while the view model still exists, and the continuation posted for it is discarded.
    engineGoneFirst = false;
    // The saved page serves as the sign that the threaded engine has started: it appears only once
    // the session is restored.
    WorkspaceSession saved;
    saved.page = QStringLiteral("History");
    writeFile(sessionFile(), json::encodeDocument(saved));
    {
        KivoViewModelEnvironment environment;
        environment.engine = std::make_unique<ThreadedEngine>();
        environment.dataFolder = [folder = dataFolder] { return folder; };
        KivoViewModel viewModel(std::move(environment));
        // The start finishes on another thread at no fixed time, so the page is polled while
        // events run, for up to 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.navigation()->page() == Page::history; }, 20000));
        // The cast is valid because the environment above was given a ThreadedEngine.
        viewModel.runner().perform(
            [](EngineApi& engine) { return static_cast<ThreadedEngine&>(engine).slowSnapshot(); });
        EXPECT_TRUE(viewModel.busy());
        QObject::connect(&viewModel, &QObject::destroyed, [&] { engineGoneFirst = SlowWorker::gone; });
    }
    EXPECT_TRUE(engineGoneFirst);
    // Gives a continuation that was wrongly left in the queue the chance to run while the test is
    // still going, instead of surfacing in a later one.
    QCoreApplication::processEvents();
}

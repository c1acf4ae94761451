/*
 * Checks how the workspace session is restored from its file at the start and written back when
 * the view model's state changes. Most tests write the file first, call started(), use a setter
 * and decode the file again, so they compare what is on disk with what is in memory. Starting must
 * not write by itself, and a file that cannot be read must keep its bytes. The last two tests make
 * system calls fail on purpose and have to reset that before they go on to a save that succeeds.
 */
#include "view_model_harness.h"

#include "app/view_model/kivo_view_model.h"
#include "core/base/errors.h"
#include "core/base/sys_calls.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cerrno>

using namespace kivo;
using namespace kivo::testing;

namespace {

// Compared word for word with the notice shown, so a change of wording in the view model has to be
// made here as well.
const QString unreadableNotice = QString::fromUtf8("Không đọc được phiên trước; phiên mới chưa ghi đè bản lưu lỗi.");

// A plan of one operation of `type` into `destination` (not the harness's planOf, which other files
// of this batch call unqualified).
OperationPlan onePlan(OperationType type, const QString& destination) {
    return OperationPlan::make(newUuid(), {plannedOperation(type, destination)});
}

// What the studio page would have chosen in a project.
WorkspaceSession studioSelection(WorkspaceSession session) {
    // The session is taken by value, so the caller's own stays as it was. Page, project, section,
    // sorting fields and pending plans are left alone, which lets a test combine this with values
    // of its own.
    session.folder = QStringLiteral("Post");
    session.selected = {QStringLiteral("/jobs/Cafe/Post/a.png")};
    session.previewID = QStringLiteral("/jobs/Cafe/Post/a.png");
    session.rule = FolderNamingRule{"Cafe", "Post", "Banner", 2, std::nullopt};
    session.search = QStringLiteral("banner");
    session.filter = QuickFileFilter::images;
    session.period = QStringLiteral("Today");
    session.minimumMB = 3;
    return session;
}

// Decodes the file anew at each call, so a test sees what was really written and not what the view
// model holds in memory.
WorkspaceSession readSession(const FilePath& file) {
    return json::decodeDocument<WorkspaceSession>(readFile(file));
}

} // namespace

TEST_F(ViewModelTest, AFirstStartWritesNothingUntilAnObservedAssignment) {
    auto viewModel = started();
    EXPECT_EQ(viewModel->workspace(), WorkspaceSession{});
    // Starting without a session file uses the defaults and must not create one.
    EXPECT_FALSE(exists(sessionFile()));

    // Assigning the page it already shows still announces and saves.
    QSignalSpy page(viewModel->navigation(), &PageNavigation::pageChanged);
    viewModel->navigation()->setPage(Page::overview);
    EXPECT_EQ(page.count(), 1);
    ASSERT_TRUE(exists(sessionFile()));
    EXPECT_EQ(readSession(sessionFile()), WorkspaceSession{});
    EXPECT_EQ(viewModel->sessionNotice(), std::nullopt);
}

TEST_F(ViewModelTest, AnUnreadableSessionIsReportedAndNeverOverwritten) {
    WorkspaceSession lacksSortFilter;
    // Made from a valid default session with one key taken out, so the absent key is the sole
    // reason for the file to be refused.
    json::Json document = json::toJson(lacksSortFilter);
    document.erase("sortFilter");
    json::Json farStart = json::toJson(WorkspaceSession{});
    // 1e300 still fits a double, so the number itself can be read and the refusal has to come from
    // turning it into a date. The 1e400 below is beyond the largest double, about 1.8e308, and
    // fails earlier.
    farStart["sortStarted"] = 1e300;
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"not JSON", QByteArray("{\"page\": \"Studio\", ")},
        {"a required key missing", json::dump(document)},
        {"a number too large for a double", QByteArray("{\"minimumMB\": 1e400}")},
        {"a start date no calendar can show", json::dump(farStart)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        writeFile(sessionFile(), bytes);
        auto viewModel = started();
        EXPECT_EQ(viewModel->sessionNotice(), unreadableNotice);
        EXPECT_EQ(viewModel->workspace(), WorkspaceSession{});

        // Goes through the setters that would otherwise save the session, several times over,
        // since a guard that held for just the first change would still lose the file.
        for (int round = 0; round < 5; ++round) {
            viewModel->navigation()->setPage(Page::studio);
            viewModel->setStudioSection(StudioSection::rules);
            viewModel->setStudioProjectID(newUuid());
            // The round's number makes the state differ each time, so the rounds are not mere
            // repeats of the same assignment.
            viewModel->sorting()->setSkipped({QString::number(round)});
            viewModel->sorting()->setStarted(now);
            viewModel->sorting()->setFilter(QStringLiteral("Ready"));
            viewModel->sorting()->setPinnedFingerprint(QStringLiteral("pin"));
            viewModel->review()->setPlan(onePlan(OperationType::move, QStringLiteral("/p/a.png")));
            viewModel->quickMove()->setPlan(onePlan(OperationType::move, QStringLiteral("/p/b.png")));
            viewModel->studioRename()->setPlan(onePlan(OperationType::rename, QStringLiteral("/p/c.png")));
            viewModel->storeWorkspace(studioSelection(viewModel->workspace()));
        }
        // The raw bytes are compared because these files cannot be decoded. The notice must also
        // outlast all the changes, as the file is still unreadable.
        EXPECT_EQ(readFile(sessionFile()), bytes);
        EXPECT_EQ(viewModel->sessionNotice(), unreadableNotice);
    }
}

TEST_F(ViewModelTest, TheSavedSessionComesBackWithoutBeingWrittenAgain) {
    const Uuid project = newUuid();
    const OperationPlan review = onePlan(OperationType::rename, QStringLiteral("/p/review.png"));
    WorkspaceSession saved = studioSelection(WorkspaceSession{});
    saved.page = QStringLiteral("Studio");
    saved.projectID = project;
    saved.section = QStringLiteral("Batch Rename");
    saved.pendingSort = onePlan(OperationType::move, QStringLiteral("/p/sort.png"));
    saved.pendingReview = review;
    saved.pendingInline = onePlan(OperationType::rename, QStringLiteral("/p/inline.png"));
    saved.sortSkipped = {QStringLiteral("skipped")};
    saved.sortFilter = QStringLiteral("No Idea");
    saved.pinned = QStringLiteral("pinned");
    // Must be on the same day as the harness's current time; a start on another day would be
    // dropped and the restored session would differ from the saved one.
    saved.sortStarted = localTime(2024, 5, 10, 8, 30);
    // Compact, unlike a save of ours, so that any save would show.
    const QByteArray bytes = QByteArray::fromStdString(json::toJson(saved).dump());
    writeFile(sessionFile(), bytes);

    auto viewModel = started();
    // Page and section are stored as texts and turned back into enum values: "Studio" gives
    // Page::studio and "Batch Rename" gives StudioSection::rename.
    EXPECT_EQ(viewModel->navigation()->page(), Page::studio);
    EXPECT_EQ(viewModel->studioProjectID(), project);
    EXPECT_EQ(viewModel->studioSection(), StudioSection::rename);
    // Tray and inline rename are open right after the start, before any scan; the review alone is
    // held back.
    EXPECT_EQ(viewModel->quickMove()->plan(), saved.pendingSort);
    EXPECT_EQ(viewModel->studioRename()->plan(), saved.pendingInline);
    EXPECT_EQ(viewModel->review()->plan(), std::nullopt); // waits for the first scan
    EXPECT_EQ(viewModel->sorting()->skipped(), saved.sortSkipped);
    EXPECT_EQ(viewModel->sorting()->filter(), saved.sortFilter);
    EXPECT_EQ(viewModel->sorting()->pinnedFingerprint(), saved.pinned);
    EXPECT_EQ(viewModel->sorting()->started(), saved.sortStarted);
    // Restoring the project did not clear the studio page's selection, and nothing was saved.
    EXPECT_EQ(viewModel->workspace(), saved);
    // Restoring goes through state whose changes are normally saved, so unchanged bytes show that
    // no save happened on the way.
    EXPECT_EQ(readFile(sessionFile()), bytes);

    // The held-back review keeps being saved while no other review is open.
    viewModel->navigation()->setPage(Page::history);
    // The first change writes the whole session, so it also has to carry what is not open at the
    // moment, or the waiting review would be lost here.
    WorkspaceSession written = readSession(sessionFile());
    EXPECT_EQ(written.pendingReview, review);
    EXPECT_EQ(written.page, QStringLiteral("History"));
    EXPECT_EQ(written.folder, QStringLiteral("Post"));

    const OperationPlan opened = onePlan(OperationType::move, QStringLiteral("/p/opened.png"));
    // An open review takes the place of the held-back one in the file, as there is one field for
    // both.
    viewModel->review()->setPlan(opened);
    EXPECT_EQ(readSession(sessionFile()).pendingReview, opened);
}

TEST_F(ViewModelTest, NamesThatMeanNothingRestoreAsTheFirstPageAndTool) {
    // Neither text is one that the view model writes itself: it has no "Inbox" page, and its own
    // section name is "Timeline" with a capital.
    WorkspaceSession saved;
    saved.page = QStringLiteral("Inbox");
    saved.section = QStringLiteral("timeline");
    const QByteArray bytes = json::encodeDocument(saved);
    writeFile(sessionFile(), bytes);

    auto viewModel = started();
    EXPECT_EQ(viewModel->navigation()->page(), Page::overview);
    EXPECT_EQ(viewModel->studioSection(), StudioSection::timeline);
    // Falling back to known names is not a change to be saved; the file keeps the old texts until
    // something else is saved.
    EXPECT_EQ(readFile(sessionFile()), bytes);

    // Any save writes the names now in use, so "Inbox" becomes "Overview" and "timeline" becomes
    // "Timeline".
    viewModel->sorting()->setFilter(QStringLiteral("All"));
    const WorkspaceSession written = readSession(sessionFile());
    EXPECT_EQ(written.page, QStringLiteral("Overview"));
    EXPECT_EQ(written.section, QStringLiteral("Timeline"));
}

TEST_F(ViewModelTest, ASortingRunStartedOnAnotherDayIsNotResumed) {
    // The harness's current time is on 10 May 2024. The calendar day decides and not the hours
    // passed: 23:59 on the 9th is dropped, 00:01 two minutes later is kept, and so is 23:00, which
    // is still to come.
    const struct {
        const char* name;
        Instant started;
        bool resumed;
    } cases[] = {
        {"yesterday, late", localTime(2024, 5, 9, 23, 59), false},
        {"a week ago", localTime(2024, 5, 3, 12, 0), false},
        {"today, early", localTime(2024, 5, 10, 0, 1), true},
        {"today, later than now", localTime(2024, 5, 10, 23, 0), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        WorkspaceSession saved;
        saved.sortStarted = test.started;
        writeFile(sessionFile(), json::encodeDocument(saved));

        auto viewModel = started();
        EXPECT_EQ(viewModel->sorting()->started(), test.resumed ? std::optional(test.started) : std::nullopt);
        // A start writes nothing, so a page is assigned to force a save; a dropped start must then
        // be gone from the file as well.
        viewModel->navigation()->setPage(Page::overview);
        EXPECT_EQ(readSession(sessionFile()).sortStarted, viewModel->sorting()->started());
    }
}

TEST_F(ViewModelTest, AnotherStudioProjectClearsTheStudioSelectionAndItsMessages) {
    // The selection is cleared when the project changes, and having none counts as a value: going
    // from none to A or back clears it, while A to A and none to none do not.
    const Uuid a = newUuid();
    const Uuid b = newUuid();
    const struct {
        const char* name;
        std::optional<Uuid> before;
        std::optional<Uuid> after;
        bool cleared;
    } cases[] = {
        {"A to B", a, b, true},
        {"A to A", a, a, false},
        {"none to A", std::nullopt, a, true},
        {"A to none", a, std::nullopt, true},
        {"none to none", std::nullopt, std::nullopt, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = started();
        // The file of the previous case is still there at this start, so the project is set
        // explicitly. It comes before the selection is stored, because changing the project
        // afterwards could clear it.
        viewModel->setStudioProjectID(test.before);
        const WorkspaceSession chosen = studioSelection(viewModel->workspace());
        viewModel->storeWorkspace(chosen);
        Snapshot loaded;
        // Puts a message in place, so that clearing it can be seen apart from the selection.
        loaded.messages = {QStringLiteral("Loaded 26 project files. Sources unchanged.")};
        viewModel->apply(loaded);

        viewModel->setStudioProjectID(test.after);
        EXPECT_EQ(viewModel->messages().isEmpty(), test.cleared) << "the last answer was about the source left";
        const WorkspaceSession written = readSession(sessionFile());
        // The cleared state must reach the file with the same assignment, not at some later save.
        EXPECT_EQ(written, viewModel->workspace());
        EXPECT_EQ(written.projectID, test.after);
        EXPECT_EQ(written.folder, test.cleared ? QString() : chosen.folder);
        EXPECT_EQ(written.selected, test.cleared ? std::set<QString>{} : chosen.selected);
        EXPECT_EQ(written.previewID, test.cleared ? std::nullopt : chosen.previewID);
        EXPECT_EQ(written.rule.has_value(), !test.cleared);
        // The filters are not tied to a project.
        EXPECT_EQ(written.search, chosen.search);
        EXPECT_EQ(written.filter, chosen.filter);
        EXPECT_EQ(written.period, chosen.period);
        EXPECT_EQ(written.minimumMB, chosen.minimumMB);
    }
}

TEST_F(ViewModelTest, TheStudioPageCanOnlyChangeItsOwnFields) {
    auto viewModel = started();
    // Given a value first, so that the "All" handed over below would be noticed if it got through.
    viewModel->sorting()->setFilter(QStringLiteral("Ready"));
    WorkspaceSession handed = studioSelection(WorkspaceSession{});
    // Page, sort filter and project belong to other parts of the view model. storeWorkspace() has
    // to ignore them and take over the selection and filters, so an out-of-date copy from the page
    // cannot undo changes made elsewhere.
    handed.page = QStringLiteral("Settings");
    handed.sortFilter = QStringLiteral("All");
    handed.projectID = newUuid();
    viewModel->storeWorkspace(handed);

    const WorkspaceSession written = readSession(sessionFile());
    EXPECT_EQ(written.page, QStringLiteral("Overview"));
    EXPECT_EQ(written.sortFilter, QStringLiteral("Ready"));
    EXPECT_EQ(written.projectID, std::nullopt);
    EXPECT_EQ(written.folder, QStringLiteral("Post"));
    EXPECT_EQ(written.minimumMB, 3);
}

TEST_F(ViewModelTest, AFailedSaveIsReportedAndTheNextSaveClearsTheNotice) {
    auto viewModel = started();
    // Makes the first fsync fail, which is the one in the save caused by the page change below.
    sys::testing::failNth(sys::Call::fsync, 1, EIO);
    viewModel->navigation()->setPage(Page::projects);
    // Reset before anything else is checked, so that the next save is not affected by the failure.
    sys::testing::reset();
    EXPECT_EQ(viewModel->sessionNotice(), QString::fromUtf8("Chưa lưu được phiên: ") +
                                              SystemError(EIO, QStringLiteral("workspace.json")).description());
    // The page change stands although it could not be saved, and no partly written file is left
    // under the session's name.
    EXPECT_EQ(viewModel->navigation()->page(), Page::projects);
    EXPECT_FALSE(exists(sessionFile()));

    // An unrelated change is enough to recover: the whole session is written, so the page whose
    // save failed is now in the file together with the filter.
    viewModel->sorting()->setFilter(QStringLiteral("Probably"));
    EXPECT_EQ(viewModel->sessionNotice(), std::nullopt);
    const WorkspaceSession written = readSession(sessionFile());
    EXPECT_EQ(written.page, QStringLiteral("Projects"));
    EXPECT_EQ(written.sortFilter, QStringLiteral("Probably"));
}

// A session the data folder refused (a read-only mount, a full disk) is saved again with the engine's
// next answer, not only at the next change of page: its notice stays while the folder still refuses,
// and goes as soon as the folder takes it.
TEST_F(ViewModelTest, AnUnsavedSessionIsSavedWithTheEnginesNextAnswer) {
    auto viewModel = started();
    // Each open fails from the first one on until reset() is called, unlike the single failure in
    // the test above, so the second attempt below is refused too.
    sys::testing::failFrom(sys::Call::open, 1, EROFS);
    viewModel->navigation()->setPage(Page::history);
    const QString unsaved =
        QString::fromUtf8("Chưa lưu được phiên: ") + SystemError(EROFS, QStringLiteral("workspace.json")).description();
    EXPECT_EQ(viewModel->sessionNotice(), unsaved);
    Snapshot readOnly;
    readOnly.readOnly = QStringLiteral("Kivo đang chỉ đọc: không ghi được session.lock trong thư mục dữ liệu /d/Kivo.");
    // Applying the answer tries to save again, which still fails; the notice must neither
    // disappear nor change.
    viewModel->apply(readOnly);
    EXPECT_EQ(viewModel->sessionNotice(), unsaved);
    EXPECT_FALSE(exists(sessionFile()));

    sys::testing::reset();
    // No setter is called between the failed save and this answer, so the file that appears comes
    // from the retry alone and holds the page chosen earlier.
    viewModel->apply(Snapshot{});
    EXPECT_EQ(viewModel->sessionNotice(), std::nullopt);
    EXPECT_EQ(readSession(sessionFile()).page, QStringLiteral("History"));
}

#include "view_model_harness.h"

#include "app/view_model/quick_move_tray.h"
#include "core/metadata/metadata.h"
#include "core/operations/history_index.h"
#include "core/operations/refusal_texts.h"
#include "core/operations/safety_validator.h"
#include "support/crash_child.h"
#include "support/engine_fixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

PlannedOperation operation(OperationType type, const char* source, const char* destination) {
    return fileOperation(type, QString::fromUtf8(source), QString::fromUtf8(destination));
}

PlannedOperation move(const char* source, const char* destination) {
    return fileMove(QString::fromUtf8(source), QString::fromUtf8(destination));
}

void expectOneBatch(const OperationPlan& tray) {
    for (const PlannedOperation& operation : tray.operations) {
        EXPECT_EQ(operation.batchID, tray.id);
    }
}

const Instant now{500};

// One merge: what the tray held, what joins it, and the destinations and id that come out.
struct MergeCase {
    const char* name;
    std::optional<OperationPlan> tray;
    OperationPlan incoming;
    std::vector<QString> expected;
    Uuid expectedID;
};

} // namespace

TEST(QuickMoveTray, ADroppedFileJoinsTheTray) {
    const OperationPlan tray =
        planOf({move("/in/a.png", "/Cafe/Working/a.png"), move("/in/b.png", "/Cafe/Working/b.png")});
    const OperationPlan undoTray = planOf({operation(OperationType::undo, "/Cafe/a.png", "/in/a.png")});
    const OperationPlan again = planOf({move("/in/a.png", "/Tea/Assets/a.png")});
    const OperationPlan other = planOf({move("/in/c.png", "/Cafe/Working/c.png")});
    const OperationPlan namesake = planOf({move("/Downloads/A.png", "/Cafe/Working/A.png")});

    const std::vector<MergeCase> cases = {
        {"into an empty tray", std::nullopt, other, {"/Cafe/Working/c.png"}, other.id},
        {"another file accumulates",
         tray,
         other,
         {"/Cafe/Working/a.png", "/Cafe/Working/b.png", "/Cafe/Working/c.png"},
         tray.id},
        // The later choice wins and moves to the end.
        {"the same file again", tray, again, {"/Cafe/Working/b.png", "/Tea/Assets/a.png"}, tray.id},
        {"an undo in the tray gives way", undoTray, other, {"/Cafe/Working/c.png"}, other.id},
        {"an empty answer keeps the moves", tray, planOf({}), {"/Cafe/Working/a.png", "/Cafe/Working/b.png"}, tray.id},
        // Another folder's file of the same name, or a copy the naming rules name alike, never takes
        // the place a move of the tray holds: the run would be blocked by the program's own names.
        {"a name the tray holds already",
         tray,
         namesake,
         {"/Cafe/Working/a.png", "/Cafe/Working/b.png", "/Cafe/Working/A 2.png"},
         tray.id},
    };
    for (const MergeCase& test : cases) {
        SCOPED_TRACE(test.name);
        const OperationPlan merged = QuickMoveTray::addMove(test.tray, test.incoming, now);
        EXPECT_EQ(destinations(merged), test.expected);
        EXPECT_EQ(merged.id, test.expectedID);
        EXPECT_EQ(merged.createdAt, now);
        expectOneBatch(merged);
    }

    // Operations keep their own ids when carried over.
    const OperationPlan merged = QuickMoveTray::addMove(tray, other, now);
    EXPECT_EQ(merged.operations[0].id, tray.operations[0].id);
    EXPECT_EQ(merged.operations[2].id, other.operations[0].id);
}

TEST(QuickMoveTray, AWholePlanKeepsTheMovesPlacedByHand) {
    const OperationPlan tray = planOf({move("/in/a.png", "/Tea/Assets/a.png"), move("/in/b.png", "/Tea/Working/b.png"),
                                       operation(OperationType::rename, "/in/x.png", "/in/y.png")});
    const OperationPlan clean =
        planOf({move("/in/a.png", "/Cafe/Working/a.png"), move("/in/c.png", "/Cafe/Working/c.png"),
                move("/in/b.png", "/Cafe/Working/b.png")});
    const OperationPlan undo = planOf({operation(OperationType::undo, "/Cafe/d.png", "/in/d.png")});
    const OperationPlan empty = planOf({});

    const std::vector<MergeCase> cases = {
        {"clean-up after two hand-placed moves",
         tray,
         clean,
         {"/Tea/Assets/a.png", "/Tea/Working/b.png", "/Cafe/Working/c.png"},
         tray.id},
        {"clean-up into an empty tray",
         std::nullopt,
         clean,
         {"/Cafe/Working/a.png", "/Cafe/Working/c.png", "/Cafe/Working/b.png"},
         clean.id},
        {"the clean-up's move to a place a hand-placed move holds",
         tray,
         planOf({move("/Downloads/a.png", "/Tea/Assets/a.png"), move("/in/c.png", "/Cafe/Working/c.png")}),
         {"/Tea/Assets/a.png", "/Tea/Working/b.png", "/Tea/Assets/a 2.png", "/Cafe/Working/c.png"},
         tray.id},
        {"an undo replaces the tray", tray, undo, {"/in/d.png"}, undo.id},
        {"an empty plan replaces the tray", tray, empty, {}, empty.id},
    };
    for (const MergeCase& test : cases) {
        SCOPED_TRACE(test.name);
        const OperationPlan merged = QuickMoveTray::addPlan(test.tray, test.incoming, now);
        EXPECT_EQ(destinations(merged), test.expected);
        EXPECT_EQ(merged.id, test.expectedID);
        expectOneBatch(merged);
    }
}

TEST(QuickMoveTray, TheReservedDestinationsAreTheWholeTraysInOrder) {
    EXPECT_TRUE(QuickMoveTray::reservedDestinations(std::nullopt).empty());
    const OperationPlan tray = planOf(
        {move("/in/b.png", "/Cafe/Working/Cafe-02.png"), operation(OperationType::undo, "/Cafe/x.png", "/in/x.png")});
    EXPECT_EQ(QuickMoveTray::reservedDestinations(tray),
              (std::vector{FilePath::absolute("/Cafe/Working/Cafe-02.png"), FilePath::absolute("/in/x.png")}));
}

TEST(QuickMoveTray, ANewNameKeepsTheSourcesExtensionExactly) {
    const PlannedOperation photo = move("/in/Photo.JPG", "/Cafe/Working/Photo.JPG");
    const PlannedOperation notes = move("/in/notes", "/Cafe/Working/notes");
    struct Case {
        const PlannedOperation& move;
        const char* name;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {photo, "Cafe poster.JPG", true},
        {photo, "Cafe poster.jpg", false}, // letter case counts
        {photo, "Cafe poster", false},
        {photo, "Cafe poster.png", false},
        {photo, "a/b.JPG", false},
        {photo, "a:b.JPG", false},
        {photo, ".JPG", false}, // a hidden name has no extension
        {photo, "", false},
        {notes, "notes 2", true},
        {notes, "notes.txt", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(QuickMoveTray::acceptsName(test.move, QString::fromUtf8(test.name)), test.accepted);
    }
}

TEST(QuickMoveTray, ARenamedMoveKeepsItsIdSourceAndFolder) {
    const Uuid elsewhere = newUuid();
    OperationPlan tray = planOf({move("/in/a.png", "/Cafe/Working/a.png"), move("/in/b.png", "/Cafe/Working/b.png")});
    tray.operations[1].batchID = elsewhere;
    tray.operations[1].reverses = newUuid();
    const OperationPlan renamed =
        QuickMoveTray::renamed(tray, tray.operations[1].id, QStringLiteral("Quán cà phê.png"), now);

    EXPECT_EQ(renamed.id, tray.id);
    EXPECT_EQ(renamed.createdAt, now);
    EXPECT_EQ(renamed.operations[0], tray.operations[0]);
    const PlannedOperation& edited = renamed.operations[1];
    EXPECT_EQ(edited.id, tray.operations[1].id);
    EXPECT_EQ(edited.batchID, tray.id);
    EXPECT_EQ(edited.source, tray.operations[1].source);
    EXPECT_EQ(edited.expected, tray.operations[1].expected);
    EXPECT_EQ(edited.destination, FilePath::absolute(QStringLiteral("/Cafe/Working/Quán cà phê.png")));
    EXPECT_EQ(edited.reverses, std::nullopt);

    const OperationPlan rest = QuickMoveTray::without(tray, {tray.operations[0].id}, now);
    EXPECT_EQ(rest.id, tray.id);
    EXPECT_EQ(rest.operations, std::vector{tray.operations[1]});
    EXPECT_EQ(QuickMoveTray::without(tray, {newUuid()}, now).operations, tray.operations);
    EXPECT_TRUE(QuickMoveTray::without(tray, {tray.operations[1].id, tray.operations[0].id}, now).operations.empty());
}

TEST(QuickMoveTray, MovesHeldBackUntilTheirFilesRestDoNotStopTheOthers) {
    const QString conflict = QStringLiteral("Trùng tên: c.png đã tồn tại. Chưa ghi đè tệp nào.");
    PlannedOperation a = move("/in/a.png", "/Cafe/Working/a.png");
    PlannedOperation b = move("/in/b.png", "/Cafe/Working/b.png");
    PlannedOperation c = move("/in/c.png", "/Cafe/Working/c.png");
    a.expected->modified = Instant{100};
    b.expected->modified = Instant{90};
    const OperationPlan tray = planOf({a, b, c});
    const ValidationResult heldA{tray.operations[0], RefusalTexts::possiblyActive().shown};
    const ValidationResult heldB{tray.operations[1], RefusalTexts::possiblyActive().shown};
    const ValidationResult clearC{tray.operations[2], std::nullopt};
    const ValidationResult blockedC{tray.operations[2], conflict};
    const ValidationResult folderC{tray.operations[2],
                                   SafetyValidator::folderUnreachable(FilePath::absolute("/Inbox2"))};

    struct Case {
        const char* name;
        std::vector<ValidationResult> checks;
        int runnable;
    };
    const std::vector<Case> cases = {
        {"two held, one clear", {heldA, heldB, clearC}, 1},
        {"every one held", {heldA, heldB, {tray.operations[2], RefusalTexts::possiblyActive().shown}}, 0},
        {"a real issue stops the tray", {heldA, heldB, blockedC}, 0},
        {"one waits for its folder", {{tray.operations[0], std::nullopt}, heldB, folderC}, 1},
        {"checks missing", {heldA, clearC}, 0},
        {"all clear", {{tray.operations[0], std::nullopt}, {tray.operations[1], std::nullopt}, clearC}, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(QuickMoveTray::runnable(3, test.checks), test.runnable);
    }
    EXPECT_FALSE(QuickMoveTray::held(blockedC));
    EXPECT_FALSE(QuickMoveTray::waitsForFolder(blockedC));
    EXPECT_TRUE(QuickMoveTray::waitsForFolder(folderC));
    EXPECT_EQ(QuickMoveTray::running(tray, {heldA, {tray.operations[1], std::nullopt}, folderC}).operations,
              std::vector{tray.operations[1]});

    const OperationPlan runs = QuickMoveTray::running(tray, {heldA, heldB, clearC});
    EXPECT_EQ(runs.id, tray.id);
    EXPECT_EQ(runs.operations, std::vector{tray.operations[2]});

    // The earliest file to have rested decides, whichever row it is.
    EXPECT_EQ(QuickMoveTray::heldUntil({heldA, heldB, clearC}, 30), Instant{120});
    EXPECT_EQ(QuickMoveTray::heldUntil({clearC, blockedC}, 30), std::nullopt);
}

TEST(QuickMoveTray, OnlyMovesOfFilesNoLongerWaitingLeaveTheTray) {
    const auto waiting = [](const char* path) {
        const FilePath file = FilePath::absolute(QString::fromUtf8(path));
        return Classification{FileRecord{file, file.parent(), {}, {}, {}}, {}, {}, {}};
    };
    const OperationPlan tray =
        planOf({move("/in/a.png", "/Cafe/Working/a.png"), move("/in/b.png", "/Cafe/Working/b.png"),
                operation(OperationType::undo, "/Cafe/Working/c.png", "/in/c.png")});
    const OperationPlan kept = QuickMoveTray::withoutVanished(tray, {waiting("/in/a.png")}, now);
    EXPECT_EQ(kept.id, tray.id);
    EXPECT_EQ(kept.operations, (std::vector{tray.operations[0], tray.operations[2]}));

    // A move whose folder cannot be opened only seems gone: the scan could not look inside.
    const std::vector<ValidationResult> checks{
        {tray.operations[0], std::nullopt},
        {tray.operations[1], SafetyValidator::folderUnreachable(FilePath::absolute("/in"))},
        {tray.operations[2], std::nullopt}};
    EXPECT_EQ(QuickMoveTray::withoutVanished(tray, {}, now, checks).operations,
              (std::vector{tray.operations[1], tray.operations[2]}));
}

TEST(QuickMoveTray, TheErrorLineKeepsTheLinesTheEngineStillReports) {
    const QString one = QStringLiteral("Mất quyền hoặc không tìm thấy thư mục. Cấp quyền lại: /in.");
    const QString two = QStringLiteral("Không truy cập được thư mục: /Projects");
    const QString refused = SafetyValidator::folderUnreachable(FilePath::absolute(QStringLiteral("/in")));
    struct Case {
        const char* name;
        QString error;
        QStringList issues;
        std::optional<QString> kept;
    };
    const std::vector<Case> cases = {
        {"still reported", one, {two, one}, one},
        {"no longer reported", one, {two}, std::nullopt},
        {"nothing reported", one, {}, std::nullopt},
        {"one of two lines", one + u'\n' + two, {two}, two},
        {"a text the engine never reports",
         QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp."),
         {one},
         std::nullopt},
        // A run's refusal for a folder it could not open, while the scan reports that folder in its words.
        {"its folder still away", refused, {one}, refused},
        {"its folder back", refused, {two}, std::nullopt},
        {"another folder away",
         refused,
         {QStringLiteral("Mất quyền hoặc không tìm thấy thư mục. Cấp quyền lại: /in2.")},
         std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(QuickMoveTray::stillReported(test.error, test.issues), test.kept);
    }
}

// What the journal says of a tray that was running: done operations leave, the others stay under new
// ids and a new batch; a tray the journal does not know never ran.
TEST(QuickMoveTray, AnInterruptedRunLeavesOnlyWhatItDidNotDo) {
    const OperationPlan tray =
        planOf({move("/in/a.png", "/Cafe/Working/a.png"), move("/in/b.png", "/Cafe/Working/b.png"),
                move("/in/c.png", "/Cafe/Working/c.png"), move("/in/d.png", "/Cafe/Working/d.png")});
    using enum OperationStatus;
    const std::vector<JournalEntry> unrelated{journalEntry(move("/in/x.png", "/Cafe/x.png"), completed)};
    EXPECT_EQ(QuickMoveTray::resumed(tray, unrelated, now), std::nullopt) << "never ran";

    const std::vector<JournalEntry> history{
        unrelated[0],
        journalEntry(tray.operations[0], completed),
        journalEntry(tray.operations[1], failed),  // settled as interrupted, or refused by the run
        journalEntry(tray.operations[2], undone),  // happened, and was undone since
        journalEntry(tray.operations[3], started), // its folder is not reachable yet
    };
    const std::optional<QuickMoveTray::Resumed> resumed = QuickMoveTray::resumed(tray, history, now);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->done, 2);
    EXPECT_EQ(destinations(resumed->rest), (std::vector<QString>{"/Cafe/Working/b.png", "/Cafe/Working/d.png"}));
    EXPECT_NE(resumed->rest.id, tray.id);
    EXPECT_EQ(resumed->rest.createdAt, now);
    expectOneBatch(resumed->rest);
    EXPECT_NE(resumed->rest.operations[0].id, tray.operations[1].id);
    EXPECT_EQ(resumed->rest.operations[0].expected, tray.operations[1].expected);

    const std::vector<JournalEntry> allDone{
        journalEntry(tray.operations[0], completed), journalEntry(tray.operations[1], completed),
        journalEntry(tray.operations[2], completed), journalEntry(tray.operations[3], completed)};
    const std::optional<QuickMoveTray::Resumed> finished = QuickMoveTray::resumed(tray, allDone, now);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->done, 4);
    EXPECT_TRUE(finished->rest.operations.empty());
}

namespace {

class InterruptedRunTest : public EngineFixture {};

} // namespace

// A real engine on temporary folders: the program dies during a run of six moves, right after the
// third. At the next start the scan reconciles the journal; the tray saved before the run keeps the
// three files that did not move, and every one of them is clear to run: none of the moved files
// shows as a conflict with itself. The history marks the batch as interrupted.
TEST_F(InterruptedRunTest, TheRestoredTrayHoldsOnlyWhatTheKilledRunLeftAndAllOfItRuns) {
    const FilePath working = home / "Cafe/Working";
    makeFolder(working);
    startWithFolders();
    Settings settings = engine->state().settings;
    settings.dryRun = false;
    engine->service<Folders>().updateSettings(settings);
    const Uuid batch = newUuid();
    std::vector<PlannedOperation> operations;
    for (const QString& name : QStringList{"1.png", "2.png", "3.png", "4.png", "5.png", "6.png"}) {
        const FilePath source = inbox / name;
        writeFile(source, name.toUtf8());
        setModificationTime(source, double(QDateTime::currentSecsSinceEpoch() - 3600));
        operations.push_back(PlannedOperation{newUuid(), batch, source, working.appending(name),
                                              Metadata::identity(source), OperationType::move, std::nullopt});
    }
    const OperationPlan tray = OperationPlan::make(batch, operations);

    // One rename per move: a run leaves the journal's file as it is.
    ASSERT_TRUE(crashesAt(sys::Call::rename, 3, [&] { engine->service<Plans>().run(tray); }));
    ASSERT_EQ(listFolder(working), (QStringList{"1.png", "2.png", "3.png"}));

    start();
    const Snapshot reconciled = engine->service<Folders>().scan();
    const std::optional<QuickMoveTray::Resumed> resumed = QuickMoveTray::resumed(tray, reconciled.history, now);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->done, 3);
    EXPECT_EQ(destinations(resumed->rest),
              (std::vector<QString>{working.appending("4.png").path(), working.appending("5.png").path(),
                                    working.appending("6.png").path()}));
    const std::vector<ValidationResult> checks = engine->service<Plans>().preview(resumed->rest);
    EXPECT_EQ(QuickMoveTray::runnable(int(resumed->rest.operations.size()), checks), 3);
    for (const ValidationResult& check : checks) {
        EXPECT_FALSE(check.issue) << check.issue->toStdString();
    }
    const std::vector<HistoryBatch> batches = HistoryIndex::build(reconciled.history);
    const auto interrupted = std::ranges::find(batches, batch, &HistoryBatch::id);
    ASSERT_NE(interrupted, batches.end());
    EXPECT_TRUE(interrupted->interrupted);
    EXPECT_EQ(interrupted->moved, 3);

    const Snapshot ran = engine->service<Plans>().run(resumed->rest);
    EXPECT_EQ(ran.messages.value(0), "3 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
    EXPECT_EQ(listFolder(working).size(), 6);
}

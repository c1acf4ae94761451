/*
 * Checks what happens when a plan is run, from the move on disk to the journal, the history,
 * learning and the studio document, and how a later start recovers what an interrupted run left.
 * Plans come mostly from quickMove; some tests join several into one batch by giving the
 * operations a shared id. The run's answer is a snapshot whose messages count the outcomes and
 * whose issues name the files concerned. The recovery tests close the engine, rewrite journal.json
 * and its log, and start again. Recovery notices repeat until noticesKept confirms them, so the
 * order of scan, confirmation and restart matters there.
 */
#include "plan_engine_fixture.h"

#include "core/classification/name_case_formatter.h"
#include "core/engine/access_session.h"
#include "core/metadata/metadata.h"
#include "core/operations/history_index.h"
#include "core/operations/recovery_texts.h"
#include "core/operations/run_report.h"
#include "core/persistence/local_store.h"
#include "core/studio/workspace_session.h"
#include "core/text/date_text.h"
#include "support/crash_child.h"
#include "support/thrown_text.h"

#include <QtEndian>

#include <filesystem>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::readFile;
using kivo::testing::thrownText;
using kivo::testing::writeFile;

using EngineRunTest = kivo::testing::PlanEngineTest;

TEST_F(EngineRunTest, QuickMoveLandsInTheSubjobFolderUnderTheStandardNameAndTeaches) {
    put(inbox / "Summer Sale post 15.png", "png");
    const OperationPlan plan = quickMove("Summer Sale post 15.png");
    ASSERT_EQ(plan.operations.size(), 1u);
    const FilePath destination = plan.operations[0].destination;
    EXPECT_EQ(destination.parent(), projectFolder / "Working/Post15");
    // The expected name comes from the formatter itself, given the project, category and
    // subfolder, so the test does not fix the naming style. The check after it makes sure that the
    // name did change.
    EXPECT_EQ(destination.name(), NameCaseFormatter::standardizeFilename("Summer Sale post 15.png", "Summer Sale", {},
                                                                         "Working", "Post15"));
    EXPECT_NE(destination.name(), "Summer Sale post 15.png");

    const std::vector<ValidationResult> checked = engine->service<Plans>().preview(plan);
    ASSERT_EQ(checked.size(), 1u);
    // The text after << is evaluated only when the check fails, so the empty issue is not
    // dereferenced on success.
    EXPECT_FALSE(checked[0].issue) << checked[0].issue->toStdString();

    const Snapshot after = engine->service<Plans>().run(plan);
    ASSERT_FALSE(after.messages.isEmpty());
    EXPECT_EQ(after.messages[0], "1 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
    EXPECT_TRUE(exists(destination));
    EXPECT_FALSE(exists(inbox / "Summer Sale post 15.png"));
    // A quick move is the user's own choice, so a completed one adds an entry of feedback, under
    // the name the file had before it was renamed.
    ASSERT_EQ(after.state.learning.feedback.size(), 1u);
    EXPECT_EQ(after.state.learning.feedback[0].filename, "Summer Sale post 15.png");
    EXPECT_EQ(after.state.learning.feedback[0].confirmed, project().id);
    EXPECT_EQ(project().lastActivity, now);
    ASSERT_TRUE(after.studio.namingRules);
    EXPECT_TRUE(after.studio.namingRules->empty()) << "the studio document is saved with an empty rule table";

    // The same file sorted again by the clean-up teaches nothing more.
    put(inbox / "Summer Sale post 16.png", "png 2");
    engine->service<Folders>().scan();
    const OperationPlan cleanup = engine->service<Plans>().cleanPlan();
    const Snapshot cleaned = engine->service<Plans>().run(cleanup);
    // The count is still 1 from the quick move: a plan made by the clean-up carries no choice of
    // the user's to learn from.
    EXPECT_EQ(cleaned.state.learning.feedback.size(), 1u);
}

// A link in the watched folder to a file the run moves is left where it is, as every link, and the
// run's answer tells that it now points at nothing, and where it pointed; so does every scan after.
TEST_F(EngineRunTest, ALinkToAMovedFileIsToldToPointAtNothing) {
    put(inbox / "poster.png", "png");
    kivo::testing::makeSymlink((inbox / "poster.png").path(), inbox / "poster shortcut.png");
    // While the target is still in place the link is no problem, so the issue below is due to the
    // move alone.
    const Snapshot before = engine->service<Folders>().scan();
    EXPECT_TRUE(before.issues.isEmpty()) << before.issues.join(u'\n').toStdString();

    const Snapshot after = engine->service<Plans>().run(quickMove("poster.png"));
    EXPECT_EQ(after.messages.value(0), "1 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
    const QString told = u"poster shortcut.png: Liên kết tượng trưng trỏ tới “"_qs + (inbox / "poster.png").path() +
                         u"”, nơi không còn tệp nào. Kivo không đi theo và không di chuyển liên kết; hãy trỏ lại "
                         u"hoặc xóa nó."_qs;
    EXPECT_EQ(after.issues, QStringList{told});
    // is_symlink looks at the link itself. A check that follows links would find nothing here,
    // since the target has gone.
    EXPECT_TRUE(std::filesystem::is_symlink((inbox / "poster shortcut.png").nativeBytes()));
    EXPECT_EQ(engine->service<Folders>().scan().issues, QStringList{told});
}

TEST_F(EngineRunTest, ADryRunChangesNothingAndStillTeachesLater) {
    put(inbox / "a poster.png", "a");
    put(inbox / "b poster.png", "b");
    // The plan is made before the dry run is switched on, and the same plan is run twice: first as
    // a trial, then for real.
    const OperationPlan first = quickMove("a poster.png");
    Settings settings = engine->state().settings;
    settings.dryRun = true;
    engine->service<Folders>().updateSettings(settings);
    // The journal is compared byte for byte, so even a record of the trial itself would show.
    const QByteArray journal = kivo::testing::readFile(dir / "Data/journal.json");

    const Snapshot dryRunAnswer = engine->service<Plans>().run(first);
    EXPECT_EQ(dryRunAnswer.messages, QStringList{"Mô phỏng xong; chưa thay đổi tệp."});
    EXPECT_EQ(dryRunAnswer.issues, QStringList{}) << "a move that would run is no problem";
    EXPECT_EQ(listFolder(inbox), QStringList({"a poster.png", "b poster.png"}));
    EXPECT_EQ(kivo::testing::readFile(dir / "Data/journal.json"), journal);
    EXPECT_TRUE(dryRunAnswer.state.learning.feedback.empty());

    settings.dryRun = false;
    engine->service<Folders>().updateSettings(settings);
    // The trial neither recorded the choice as learned nor used it up, so the real run of the same
    // plan still finds it and adds its one entry.
    EXPECT_EQ(engine->service<Plans>().run(first).state.learning.feedback.size(), 1u)
        << "the choice survived the dry run";
}

TEST_F(EngineRunTest, ADryRunListsOnlyWhatWouldNotRunAndForgetsFilesThatAreGone) {
    put(inbox / "a poster.png", "a");
    put(inbox / "b poster.png", "b");
    put(inbox / "c poster.png", "c");
    const OperationPlan a = quickMove("a poster.png");
    // Destinations already given out are passed on, so that the three moves do not clash and the
    // missing and changed files are the only problems left.
    const OperationPlan b = quickMove("b poster.png", {a.operations[0].destination});
    const OperationPlan c = quickMove("c poster.png", {a.operations[0].destination, b.operations[0].destination});
    OperationPlan plan = a;
    plan.operations = {a.operations[0], b.operations[0], c.operations[0]};
    Settings settings = engine->state().settings;
    settings.dryRun = true;
    engine->service<Folders>().updateSettings(settings);
    // One file disappears and another changes after planning, while a poster.png stays as planned
    // and must not be listed.
    std::filesystem::remove((inbox / "b poster.png").nativeBytes());
    put(inbox / "c poster.png", "c, changed since it was chosen");

    const Snapshot dryRunAnswer = engine->service<Plans>().run(plan);
    // The preview supplies the expected reasons, so the test checks that the dry run reports the
    // same ones without repeating their texts.
    const std::vector<ValidationResult> checked = engine->service<Plans>().preview(plan);
    ASSERT_TRUE(checked[1].issue && checked[2].issue);
    // Each problem names its file, one line per cause, in plan order.
    EXPECT_EQ(dryRunAnswer.issues,
              RunReport::lines({{"b poster.png", *checked[1].issue}, {"c poster.png", *checked[2].issue}}));
    // Sorted, because the order in which the files are offered is not part of this check.
    QStringList waiting;
    for (const Classification& item : dryRunAnswer.files) waiting << item.file.filename();
    waiting.sort();
    // The changed file stays on offer: its old plan no longer fits, but the file itself is still
    // there to be sorted.
    EXPECT_EQ(waiting, QStringList({"a poster.png", "c poster.png"})) << "the deleted file is no longer offered";
    EXPECT_EQ(listFolder(inbox), QStringList({"a poster.png", "c poster.png"}));
}

TEST_F(EngineRunTest, AGrantedFolderRenamedOutsideRefusesOnlyTheMovesThatTouchIt) {
    const FilePath second = dir / "Inbox2";
    engine->service<Folders>().addGrant(kivo::testing::grantFor(second, FolderGrant::Role::watch));
    put(inbox / "a poster.png", "a");
    put(second / "b poster.png", "b");
    const OperationPlan a = quickMove("a poster.png");
    const OperationPlan b = quickMove("b poster.png", {a.operations[0].destination});
    OperationPlan staged = a;
    // The move that will be refused stands first, so the test also shows that it does not keep the
    // next one from running. Both operations take the id of the joined plan.
    staged.operations = {b.operations[0], a.operations[0]};
    for (PlannedOperation& operation : staged.operations) operation.batchID = staged.id;

    // Renamed in the file manager while the program runs, then a scan.
    std::filesystem::rename(second.nativeBytes(), (dir / "Inbox2 cũ").nativeBytes());
    engine->service<Folders>().scan();
    // The text names the granted folder by its old path, the one the user gave access to.
    const QString refusal = SafetyValidator::folderUnreachable(second);
    EXPECT_TRUE(refusal.contains(second.path()));

    const std::vector<ValidationResult> checked = engine->service<Plans>().preview(staged);
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[0].issue, refusal);
    EXPECT_FALSE(checked[1].issue) << checked[1].issue->toStdString();

    // The dry run has to come first: the real run moves a poster.png, after which the plan could
    // not be tried again.
    for (const bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "dry run" : "real run");
        Settings settings = engine->state().settings;
        settings.dryRun = dryRun;
        engine->service<Folders>().updateSettings(settings);
        Snapshot after;
        // An empty text means that nothing was thrown. The unreachable folder must be reported in
        // the answer and not end the whole run.
        ASSERT_EQ(thrownText([&] { after = engine->service<Plans>().run(staged); }), QString());
        if (dryRun) {
            EXPECT_EQ(after.issues, QStringList{"b poster.png: " + refusal});
            EXPECT_TRUE(exists(inbox / "a poster.png"));
            continue;
        }
        EXPECT_EQ(after.messages[0], "1 hoàn tất · 1 bỏ qua · 0 lỗi · Không ghi đè");
        EXPECT_TRUE(after.issues.contains("b poster.png: " + refusal));
        EXPECT_TRUE(exists(a.operations[0].destination));
        EXPECT_TRUE(exists(dir / "Inbox2 cũ/b poster.png")) << "the file in the renamed folder is untouched";
        // The refused move is journaled too, with its reason and the outcome skipped, so it is
        // looked up by its operation id.
        const auto entry =
            std::ranges::find(after.history, b.operations[0].id, [](const JournalEntry& e) { return e.operation.id; });
        ASSERT_NE(entry, after.history.end());
        EXPECT_EQ(entry->error, refusal);
        EXPECT_EQ(entry->outcome, OperationOutcome::skipped);
        EXPECT_EQ(after.state.learning.feedback.size(), 1u) << "only the move that ran teaches";
    }
}

TEST_F(EngineRunTest, AMissingProjectHomeRefusesTheMovesIntoItByName) {
    put(inbox / "a poster.png", "a");
    const OperationPlan plan = quickMove("a poster.png");
    // The home disappears after planning, so the plan itself is good and the run has to notice the
    // loss.
    std::filesystem::remove_all(home.nativeBytes());

    Snapshot after;
    ASSERT_EQ(thrownText([&] { after = engine->service<Plans>().run(plan); }), QString());
    EXPECT_EQ(after.messages[0], "0 hoàn tất · 1 bỏ qua · 0 lỗi · Không ghi đè");
    // The issue names the granted home and not the project folder inside it, because the home is
    // the folder that can no longer be reached.
    EXPECT_TRUE(after.issues.contains("a poster.png: " + SafetyValidator::folderUnreachable(home)));
    EXPECT_TRUE(exists(inbox / "a poster.png"));
}

TEST_F(EngineRunTest, SkippedOperationsAreCountedAndListed) {
    for (const char* name : {"one.png", "two.png", "three.png"}) put(inbox / name, name);
    OperationPlan plan = engine->service<Plans>().cleanPlan();
    // The clean-up plan serves as a shell. Its operations are replaced by moves built by hand, so
    // the destinations in Assets are known in advance.
    plan.operations.clear();
    const Uuid batch = newUuid();
    engine->service<Folders>().scan();
    for (const Classification& item : engine->snapshot().files) {
        // The identity from the scan goes in as the expected one; the run compares it with the
        // file on disk.
        plan.operations.push_back(PlannedOperation{newUuid(), batch, item.file.url,
                                                   projectFolder / "Assets" / item.file.filename(), item.file.identity,
                                                   OperationType::move, std::nullopt});
    }
    plan.id = batch;
    // The content is now longer than the scan recorded, so this move is skipped while the other
    // two go on.
    put(inbox / "two.png", "changed after planning");

    const Snapshot after = engine->service<Plans>().run(plan);
    EXPECT_EQ(after.messages[0], "2 hoàn tất · 1 bỏ qua · 0 lỗi · Không ghi đè");
    EXPECT_EQ(after.issues.size(), 1u);
    EXPECT_TRUE(exists(projectFolder / "Assets/one.png"));
    EXPECT_TRUE(exists(inbox / "two.png"));
}

TEST_F(EngineRunTest, ReferenceLinksFollowOnlyTheVersionThatMoved) {
    put(inbox / "a poster.png", "a");
    const OperationPlan plan = quickMove("a poster.png");
    const PlannedOperation& moved = plan.operations[0];
    StudioState studio = engine->studio();
    // The link holds exactly the identity the plan expects. The stale one has the same path but a
    // size one byte larger, as a reference to another version would.
    FileRecord link{moved.source, inbox, *moved.expected, std::nullopt, std::nullopt};
    FileRecord stale = link;
    stale.identity.size += 1;
    studio.collections.push_back(ReferenceCollection{newUuid(), "Refs", {link, stale}});
    engine->service<Studio>().saveStudio(studio);

    const Snapshot after = engine->service<Plans>().run(plan);
    const auto& files = after.studio.collections[0].files;
    // The matching reference follows the file with both its path and its folder; the stale one
    // keeps the old path although a file did move away from there.
    EXPECT_EQ(files[0].url, moved.destination);
    EXPECT_EQ(files[0].sourceFolder, moved.destination.parent());
    EXPECT_EQ(files[1].url, moved.source);
}

TEST_F(EngineRunTest, CompletedRenamesAdvanceTheFolderRuleAndNeverLowerIt) {
    // Each file is renamed to number 7, so the next free number is 8. A stored 5 rises to 8 and a
    // stored 12 stays, since 8 would lower it. With the last setting false the stored 5 is left
    // alone.
    struct Case {
        std::int64_t stored;
        std::optional<bool> numbered;
        std::int64_t expected;
    } cases[] = {{5, std::nullopt, 8}, {12, true, 12}, {5, false, 5}};
    int index = 0;
    for (const Case& c : cases) {
        // Rules are kept by project and folder, so a folder for each case keeps its number apart
        // from the others.
        const FilePath folder = projectFolder / QStringLiteral("Export/Case%1").arg(index++);
        put(folder / "draft.png", "png");
        setRule(folder, FolderNamingRule{"Job", "Post", "Banner", c.stored, c.numbered});
        const OperationPlan plan = engine->service<Plans>().directRenamePlan(
            Metadata::record(folder / "draft.png", folder), "Job-Post-Banner7.png");

        const Snapshot after = engine->service<Plans>().run(plan);
        EXPECT_EQ(after.messages[0], "1 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
        EXPECT_TRUE(exists(folder / "Job-Post-Banner7.png"));
        EXPECT_EQ(after.studio.namingRules->at(FolderNaming::key(project().id, folder)).nextNumber, c.expected)
            << "stored " << c.stored;
    }
}

TEST_F(EngineRunTest, AFailedStudioSaveIsAnIssueAndTheRunGoesOn) {
    put(inbox / "a poster.png", "a");
    const OperationPlan plan = quickMove("a poster.png");
    // A folder in the document's place: the write fails even for root.
    makeFolder(dir / "Data/studio.json/blocked");

    // The studio document is saved beside the move, not as a condition for it: the file still
    // moves and the choice is still learned, and the failed save adds one issue.
    const Snapshot after = engine->service<Plans>().run(plan);
    EXPECT_EQ(after.messages[0], "1 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
    EXPECT_EQ(after.issues.size(), 1u);
    EXPECT_EQ(after.state.learning.feedback.size(), 1u);
    EXPECT_TRUE(exists(plan.operations[0].destination));
}

// The files moved and the journal says so: a state document that cannot be saved is said as such, with
// the data folder it lies in, and costs only what it would have held of the run.
TEST_F(EngineRunTest, AFailedStateSaveIsAnIssueAndKeepsTheChoicesForTheNextRun) {
    put(inbox / "a poster.png", "a");
    put(inbox / "b poster.png", "b");
    const OperationPlan first = quickMove("a poster.png");
    const OperationPlan second = quickMove("b poster.png");
    const FilePath stateFile = dir / "Data/state.json";
    // The document is replaced by a folder that is not empty, so the state cannot be written under
    // that name.
    std::filesystem::remove(stateFile.nativeBytes());
    makeFolder(stateFile / "blocked");

    const Snapshot ran = engine->service<Plans>().run(first);
    EXPECT_EQ(ran.messages[0], "1 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
    ASSERT_FALSE(ran.issues.isEmpty());
    EXPECT_EQ(ran.issues[0], QStringLiteral("Đã chuyển 1 tệp và nhật ký đã ghi lại, nhưng những gì Kivo học được và "
                                            "hoạt động của dự án trong lượt này chưa được lưu. Không lưu được "
                                            "state.json trong thư mục dữ liệu ") +
                                 data.path() + QStringLiteral(": Đây là thư mục, không phải tệp."));
    EXPECT_TRUE(exists(first.operations[0].destination));
    // Memory stays in step with the disk: what could not be saved is not shown as learned, nor is
    // the project marked as active.
    EXPECT_TRUE(engine->state().learning.feedback.empty());
    EXPECT_FALSE(project().lastActivity);

    std::filesystem::remove_all(stateFile.nativeBytes());
    const Snapshot after = engine->service<Plans>().run(second);
    // With the document writable again, the second run saves the choice left over from the first
    // together with its own, in the order they were made.
    ASSERT_EQ(after.state.learning.feedback.size(), 2u);
    EXPECT_EQ(after.state.learning.feedback[0].filename, "a poster.png");
    EXPECT_EQ(after.state.learning.feedback[1].filename, "b poster.png");
}

// The journal's log cut from outside inside an earlier record loses the records of a move that
// happened. What could not be read is kept beside the journal and reported once, and the move is
// recovered from the disk, so the history offers its undo.
TEST_F(EngineRunTest, ALogCutInsideAnEarlierRecordIsKeptReportedOnceAndTheMoveRecovered) {
    put(inbox / "Summer Sale post 15.png", "png");
    const OperationPlan plan = quickMove("Summer Sale post 15.png");
    const FilePath journal = data / "journal.json";
    const FilePath log = data / "journal.json.log";
    // The journal as it was before the run. Put back later, it leaves the log as the one source
    // for the run's records.
    const QByteArray before = readFile(journal);
    // The bytes of the log that the run wrote. The test cuts this copy at a chosen place and puts
    // it back in the closed data folder.
    const QByteArray whole = runKeepingItsLog(plan);
    const PlannedOperation& move = plan.operations.back();
    ASSERT_TRUE(exists(move.destination));

    // The engine is closed before its files are replaced, so that the next start reads them from
    // disk.
    engine.reset();
    std::vector<qsizetype> starts;
    // A record is a 12-byte header, whose first four bytes hold the payload length in
    // little-endian order, followed by the payload. With a payload of 100 bytes the next record
    // starts 112 bytes on. The condition keeps the length from being read past the end.
    for (qsizetype at = 0; at + 12 <= whole.size(); at += 12 + qFromLittleEndian<quint32>(whole.constData() + at)) {
        starts.push_back(at);
    }
    ASSERT_GE(starts.size(), 2u) << "the plan's entries, then their marks";
    // Keeps the first record whole, then the second one's 12-byte header and two bytes of its
    // payload, so the damage lies inside a record and not between two.
    const QByteArray cut = whole.first(starts[1] + 14);
    writeFile(journal, before);
    writeFile(log, cut);

    start();
    const FilePath aside = data / "journal.json.log.unread";
    // The bytes set aside are the whole log as found, including the first record, which could be
    // read.
    EXPECT_EQ(readFile(aside), cut);
    const Snapshot first = engine->service<Folders>().scan();
    // It names the runs that may be missing: those after the last one the journal still holds.
    const QString notice = RecoveryTexts::unreadJournal(
        aside.path(), DateText::brief(first.history.back().timestamp, QTimeZone::systemTimeZone()));
    // The notice has no batch id, since it concerns the journal and not one batch. It goes to
    // recovery and stays out of the issues.
    EXPECT_EQ(first.recovery, (std::vector<RecoveryNote>{{std::nullopt, notice}}));
    EXPECT_FALSE(first.issues.contains(notice));
    EXPECT_TRUE(first.messages.contains(RunReport::recovered({move.destination.name()})))
        << first.messages.join('\n').toStdString();
    const auto entry = std::ranges::find(first.history, move.id, [](const JournalEntry& e) { return e.operation.id; });
    ASSERT_NE(entry, first.history.end());
    EXPECT_EQ(entry->status, OperationStatus::completed);

    // Told at every scan until the view model's session keeps it, then never again.
    EXPECT_EQ(engine->service<Folders>().scan().recovery, first.recovery) << "not yet kept: told again";
    engine->noticesKept(first.recovery);
    EXPECT_TRUE(engine->service<Folders>().scan().recovery.empty()) << "said once";
    start();
    EXPECT_TRUE(engine->service<Folders>().scan().recovery.empty()) << "said once, also after a restart";
    EXPECT_EQ(readFile(aside), cut);
    // A numbered second file would mean that a later start had found the same bytes unreadable
    // again.
    EXPECT_FALSE(exists(data / "journal.json.log.unread-2"));
}

// A log cut from outside at or inside its first record loses the whole batch: the journal holds nothing
// of it. The session saved beside the journal still holds the tray that ran, so the next start takes
// the moves the disk shows done back into the journal: History shows the batch completed and offers
// its undo, and the start tells so once, about that batch.
TEST_F(EngineRunTest, ABatchTheLogLostWholeComesBackFromTheSavedTrayWithItsUndo) {
    const FilePath journal = data / "journal.json";
    const FilePath log = data / "journal.json.log";
    int round = 0;
    for (const bool unreadBytes : {false, true}) {
        SCOPED_TRACE(unreadBytes ? "first record cut short" : "log cut cleanly before its first record");
        // A new file name in each round, because the first round's file is back in the inbox after
        // its undo.
        const QString name = QStringLiteral("Summer Sale flyer %1.png").arg(++round);
        put(inbox / name, name.toUtf8());
        const OperationPlan plan = quickMove(name);
        WorkspaceSession session;
        session.pendingSort = plan; // saved until the run answers
        LocalStore<WorkspaceSession>(data / "workspace.json", DocumentBounds::settings).save(session);

        // Read anew in each round: the second round's journal already holds the first round's
        // batch and its undo, which must not be lost with the log.
        const QByteArray before = readFile(journal);
        const QByteArray whole = runKeepingItsLog(plan);
        const PlannedOperation& move = plan.operations.front();
        ASSERT_TRUE(exists(move.destination));
        // Makes sure that the 14 bytes kept below are a real cut: a 12-byte header and two bytes
        // of payload, too little for even one record.
        ASSERT_GT(whole.size(), 14);

        engine.reset();
        writeFile(journal, before);
        // An empty log has nothing unreadable in it, so one notice is expected; the 14 bytes add a
        // second notice about what could not be read.
        writeFile(log, unreadBytes ? whole.first(14) : QByteArray());
        start();
        const Snapshot first = engine->service<Folders>().scan();
        const auto entry =
            std::ranges::find(first.history, move.id, [](const JournalEntry& e) { return e.operation.id; });
        ASSERT_NE(entry, first.history.end());
        EXPECT_EQ(entry->status, OperationStatus::completed);
        // This notice carries the id of the plan, which ties it to the batch it tells about.
        const RecoveryNote told{plan.id, RecoveryTexts::recoveredBatch({move.destination.name()})};
        EXPECT_EQ(std::ranges::count(first.recovery, told), 1);
        EXPECT_EQ(first.recovery.size(), unreadBytes ? 2u : 1u) << "and the bytes it could not read, when any";
        const std::vector<HistoryBatch> batches = HistoryIndex::build(first.history);
        // The newest batch comes first, so the recovered one must be at the front and offer its
        // undo.
        ASSERT_FALSE(batches.empty());
        EXPECT_EQ(batches.front().id, plan.id);
        EXPECT_TRUE(batches.front().canUndo);

        engine->noticesKept(first.recovery);
        EXPECT_TRUE(engine->service<Folders>().scan().recovery.empty()) << "told once";
        const OperationPlan undo = engine->service<Plans>().undoPlan(plan.id);
        ASSERT_EQ(undo.operations.size(), 1u);
        // Running the undo shows that the recovered entries are complete enough to bring the file
        // back, not merely to be listed.
        engine->service<Plans>().run(undo);
        EXPECT_TRUE(exists(inbox / name));
        EXPECT_FALSE(exists(move.destination));
        ::unlink((data / "workspace.json").nativeBytes().c_str());
    }
}

// A batch the log lost whole, brought back from the saved tray by a start a day later, keeps the time
// it ran, and its undo takes away the empty folders it made on its way, as the undo of a batch the
// journal kept does: never a folder that was there before the plan, nor one holding a file.
TEST_F(EngineRunTest, ARecoveredBatchKeepsItsTimeAndItsUndoRemovesTheEmptyFoldersItMade) {
    makeFolder(projectFolder / "Working/Post16"); // there before anything was planned
    std::vector<PlannedOperation> moves;
    // Four moves for four situations: Post15 is made by the run and empty after the undo, Post16
    // was there before, Post17 will hold a file of the user's, and Post18 is made although its
    // move never happens.
    for (const char* number : {"15", "16", "17", "18"}) {
        const QString name = QStringLiteral("Summer Sale post %1.png").arg(QString::fromUtf8(number));
        put(inbox / name, name.toUtf8());
        moves.push_back(quickMove(name).operations.front());
    }
    const Uuid batch = newUuid();
    // The moves come from four plans, so they are given one batch id before being joined.
    for (PlannedOperation& move : moves) move.batchID = batch;
    const OperationPlan plan = OperationPlan::make(batch, moves);
    const FilePath made15 = moves[0].destination.parent();
    const FilePath kept16 = moves[1].destination.parent();
    const FilePath held17 = moves[2].destination.parent();
    const FilePath madeForNothing = moves[3].destination.parent();
    ASSERT_EQ(made15, projectFolder / "Working/Post15");
    ASSERT_EQ(kept16, projectFolder / "Working/Post16");
    ASSERT_EQ(held17, projectFolder / "Working/Post17");
    // The saved tray holds all four moves, while the run below makes three. Recovery has to tell
    // from the disk which ones took place.
    WorkspaceSession session;
    session.pendingSort = plan; // saved until the run answers
    LocalStore<WorkspaceSession>(data / "workspace.json", DocumentBounds::settings).save(session);

    const FilePath journal = data / "journal.json";
    const QByteArray before = readFile(journal);
    // Read from the real clock on both sides of the run, to bound the date the recovered batch may
    // have.
    const Instant ranFrom = Instant::now();
    // The run ends after its third move, having made the fourth one's folder.
    runKeepingItsLog(OperationPlan{plan.id, plan.createdAt, {moves[0], moves[1], moves[2]}});
    makeFolder(madeForNothing);
    const Instant ranUntil = Instant::now();
    // Written after the run, so that the undo finds a folder it made but may no longer remove.
    writeFile(held17 / "notes.txt", "the user's own");

    engine.reset();
    writeFile(journal, before);
    writeFile(data / "journal.json.log", QByteArray());
    // The next start happens a day later on the fixture's clock, so the time of the run and the
    // time of the recovery are far apart.
    now = now + 86400;
    start();
    const Snapshot first = engine->service<Folders>().scan();
    const std::vector<HistoryBatch> batches = HistoryIndex::build(first.history);
    ASSERT_FALSE(batches.empty());
    ASSERT_EQ(batches.front().id, batch);
    // Three and not four: the last move's file is still in the inbox, so that move is not counted
    // as done.
    EXPECT_EQ(batches.front().moved, 3);
    // The margin of one second on either side allows for rounding of the stored time.
    EXPECT_GE(batches.front().date, ranFrom - 1) << "dated when it ran, not at the start that found it";
    EXPECT_LE(batches.front().date, ranUntil + 1);

    engine->service<Plans>().run(engine->service<Plans>().undoPlan(batch));
    // Covers the fourth file as well, which never left the inbox and must not be disturbed by the
    // undo.
    for (const PlannedOperation& move : moves) EXPECT_TRUE(exists(move.source)) << move.source.name().toStdString();
    EXPECT_FALSE(exists(made15)) << "made by the lost run, empty again";
    EXPECT_FALSE(exists(madeForNothing)) << "made by the lost run for a move it never made";
    EXPECT_TRUE(exists(kept16)) << "there before the plan";
    EXPECT_EQ(listFolder(held17), QStringList{"notes.txt"}) << "holds a file";
    // Working still holds Post16 and Post17, so the undo has to stop below it.
    EXPECT_TRUE(exists(projectFolder / "Working"));
}

// A start that ends right after it acted on what it found (unread journal bytes cut away, a lost batch
// written back into the journal) leaves the next start nothing to find: what it owed the user was kept
// before it acted, so the next start tells it all the same.
TEST_F(EngineRunTest, WhatAStartFoundIsStillToldAfterAKillRightAfterItActed) {
    const FilePath journal = data / "journal.json";
    const FilePath log = data / "journal.json.log";
    put(inbox / "Summer Sale post 15.png", "png");
    const OperationPlan plan = quickMove("Summer Sale post 15.png");
    WorkspaceSession session;
    session.pendingSort = plan; // saved until the run answers
    LocalStore<WorkspaceSession>(data / "workspace.json", DocumentBounds::settings).save(session);
    const QByteArray before = readFile(journal);
    // The whole log is needed only for its first 14 bytes, which reach just past the 12-byte
    // header of the first record.
    const QByteArray whole = runKeepingItsLog(plan);
    ASSERT_GT(whole.size(), 14);
    engine.reset();
    writeFile(journal, before);
    writeFile(log, whole.first(14)); // the batch's first record cut short: the whole batch is lost

    // Killed right after the start cut the unread bytes away.
    ASSERT_TRUE(kivo::testing::crashesAt(sys::Call::truncate, 1, [&] { EngineWorker killed(data, services); }));
    const FilePath aside = data / "journal.json.log.unread";
    // The copy exists although the start was killed right after the cut, so the bytes were set
    // aside before the log was shortened. In the other order a kill between the two steps would
    // lose them.
    ASSERT_TRUE(exists(aside));
    EXPECT_EQ(readFile(log), QByteArray()) << "cut";
    // Killed right after the next start wrote the lost batch back into the journal.
    ASSERT_TRUE(kivo::testing::crashesAt(sys::Call::append, 1, [&] {
        EngineWorker killed(data, services);
        // The recovery is called directly, with the scope of the grants stored in the state, so
        // the first append made in this block is where the kill strikes.
        killed.service<Plans>().recoverSavedPlans(AccessSession(killed.state().grants).scope);
    }));

    // By now the log has been cut and the batch is back in the journal, so this start can learn of
    // both only from what the killed ones kept.
    start();
    const Snapshot told = engine->service<Folders>().scan();
    const auto entry =
        std::ranges::find(told.history, plan.operations[0].id, [](const JournalEntry& e) { return e.operation.id; });
    ASSERT_NE(entry, told.history.end());
    EXPECT_EQ(entry->status, OperationStatus::completed) << "recovered before the kill";
    // One notice from each killed start, in the order they happened: the unread bytes first, then
    // the recovered batch.
    ASSERT_EQ(told.recovery.size(), 2u);
    EXPECT_TRUE(told.recovery[0].text.startsWith(
        QStringLiteral("Nhật ký thao tác tệp có phần không đọc được (đã giữ lại trong ") + aside.path()));
    EXPECT_EQ(told.recovery[1],
              (RecoveryNote{plan.id, RecoveryTexts::recoveredBatch({plan.operations[0].destination.name()})}));
    EXPECT_FALSE(exists(data / "journal.json.log.unread-2")) << "the bytes were set aside once";
}

TEST_F(EngineRunTest, UndoRemovesTheFoldersItsBatchCreatedOnceEmptyAndKeepsAnyHoldingAFile) {
    struct Case {
        const char* name;
        Category category;
        // When set, a hidden file is put into Beta between the run and its undo.
        bool stray;
    };
    // The cases use different categories, so the second finds no category folder from the first
    // and its own batch has to create one.
    for (const Case& test : {Case{"nothing left behind", Category::working, false},
                             Case{"a hidden file left in one folder", Category::assets, true}}) {
        SCOPED_TRACE(test.name);
        const QString a = QString::fromUtf8(test.name) + " a.png";
        const QString b = QString::fromUtf8(test.name) + " b.png";
        put(inbox / a, a.toUtf8());
        put(inbox / b, b.toUtf8());
        // Alpha and Beta are given as suggestions so that the two files land in sibling folders,
        // which share a parent made by the same batch.
        const OperationPlan first = engine->service<Plans>().quickMovePlan(fingerprint(a), project().id, test.category,
                                                                           false, {}, QStringLiteral("Alpha"), false);
        const OperationPlan second = engine->service<Plans>().quickMovePlan(fingerprint(b), project().id, test.category,
                                                                            false, {}, QStringLiteral("Beta"), false);
        OperationPlan batch = first;
        batch.operations = {first.operations[0], second.operations[0]};
        for (PlannedOperation& operation : batch.operations) operation.batchID = batch.id;
        const FilePath alpha = first.operations[0].destination.parent();
        const FilePath beta = second.operations[0].destination.parent();
        const FilePath category = alpha.parent();
        ASSERT_EQ(beta.parent(), category);
        ASSERT_EQ(category.parent(), projectFolder);
        // The category folder must be missing beforehand. Otherwise the batch would not have
        // created it, and the undo would rightly leave it in place.
        ASSERT_FALSE(exists(category));
        // The count is of the two moves; the three folders made on the way are not included.
        ASSERT_EQ(engine->service<Plans>().run(batch).messages[0], "2 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
        if (test.stray) kivo::testing::writeFile(beta / ".stray", "left by another program");

        // The undo puts both files back and then removes folders from the inside out: the category
        // can go only after Alpha and Beta have gone.
        const Snapshot undone = engine->service<Plans>().run(engine->service<Plans>().undoPlan(batch.id));
        EXPECT_EQ(undone.messages[0], "2 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
        EXPECT_TRUE(exists(inbox / a));
        EXPECT_TRUE(exists(inbox / b));
        EXPECT_FALSE(exists(alpha));
        // With the stray file Beta stays, and so does the category that contains it, while Alpha
        // is removed in both cases.
        EXPECT_EQ(exists(beta), test.stray);
        EXPECT_EQ(exists(category), test.stray) << "the folder above goes once the ones inside it are gone";
        if (test.stray) {
            EXPECT_EQ(listFolder(beta), QStringList{".stray"});
        }
        EXPECT_TRUE(exists(projectFolder)) << "the batch did not create the project folder";

        // The journal says which creations were taken back.
        int creations = 0;
        for (const JournalEntry& entry : undone.history) {
            // The history also holds moves and, in the second round, entries of the first, so the
            // loop keeps to the folders this batch created.
            if (entry.operation.type != OperationType::createDirectory || entry.operation.batchID != batch.id) continue;
            ++creations;
            // The mark and the disk have to agree both ways: a removed folder is marked undone,
            // and one that was kept is not.
            EXPECT_EQ(entry.status == OperationStatus::undone, !exists(entry.operation.destination))
                << entry.operation.destination.path().toStdString();
        }
        // The category, Alpha and Beta. The count also keeps the loop from passing when it finds
        // no creation to check.
        EXPECT_EQ(creations, 3);
    }
}

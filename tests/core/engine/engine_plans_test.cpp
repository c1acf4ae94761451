/*
 * Checks how plans are built and refused before anything moves: quick moves, renames, renumbering
 * on a name clash, grouping, and bringing an old plan up to date. A test puts files in the inbox
 * or project folder, asks the Plans service for a plan, and compares the destinations it holds.
 * Plans and file records carry the identity a file had when they were made, so many tests change
 * the file afterwards and expect a refusal. A refusal while building a plan is thrown and read
 * through thrownText; one found by preview or run comes back as an issue.
 */
#include "plan_engine_fixture.h"

#include "core/base/system_error_texts.h"
#include "core/metadata/metadata.h"
#include "core/operations/refusal_texts.h"
#include "support/thrown_text.h"

#include <QFile>

#include <unistd.h>

#include <cstdio>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::makeFolder;
using kivo::testing::setModificationTime;
using kivo::testing::thrownText;
using kivo::testing::writeFile;

using EnginePlansTest = kivo::testing::PlanEngineTest;

TEST_F(EnginePlansTest, NumberedRuleCountsTheFolderAndTheCardsAlreadyPlanned) {
    const FilePath folder = projectFolder / "Working";
    // The files on disk give 3 and 12, matched without regard to letter case or extension, so 12
    // is the highest. The 40 lies one folder deeper and does not count.
    put(folder / "Job-Post-Banner3.png", "3");
    put(folder / "job-post-banner12.JPG", "12");
    put(folder / "Sub/Job-Post-Banner40.png", "deeper, ignored");
    setRule(folder, FolderNamingRule{"Job", "Post", "Banner", 1, std::nullopt});
    put(inbox / "a.png", "a");
    put(inbox / "b.png", "b");

    // Both plans are made before either runs, so the disk cannot tell the second about the first.
    // The reserved list carries the destinations that are already promised.
    const auto plan = [&](const QString& name, std::vector<FilePath> reserved) {
        return engine->service<Plans>().quickMovePlan(fingerprint(name), project().id, Category::working, true,
                                                      reserved, std::nullopt, false);
    };
    // The highest number in the folder is 12, so the next is 13, although the rule itself stores
    // 1. The reserved 50 belongs to Export, another folder, and is ignored.
    const OperationPlan first = plan("a.png", {projectFolder / "Export/Job-Post-Banner50.png"});
    EXPECT_EQ(first.operations.at(0).destination, folder / "Job-Post-Banner13.png");
    // With 13 reserved by the first plan, the second gets 14 even though no file numbered 13
    // exists yet.
    const OperationPlan second = plan("b.png", {first.operations[0].destination});
    EXPECT_EQ(second.operations.at(0).destination, folder / "Job-Post-Banner14.png");
    EXPECT_EQ(second.id, second.operations[0].batchID);

    engine->service<Plans>().run(first);
    const Snapshot after = engine->service<Plans>().run(second);
    EXPECT_EQ(after.messages[0], "1 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
    EXPECT_TRUE(exists(folder / "Job-Post-Banner14.png"));
}

TEST_F(EnginePlansTest, QuickMoveKeepsThePlacedPlanWithoutSuggestionAndRefusesAFileNoLongerScanned) {
    put(inbox / "Summer Sale post 15.png", "png");
    const QString print = fingerprint("Summer Sale post 15.png");
    // A suggestion of blanks alone counts as none: the file goes straight into Assets under its
    // own name, with no subfolder read from "post 15".
    const OperationPlan plain = engine->service<Plans>().quickMovePlan(print, project().id, Category::assets, false, {},
                                                                       QStringLiteral("  "), false);
    EXPECT_EQ(plain.operations.at(0).destination, projectFolder / "Assets/Summer Sale post 15.png");
    // A typed suggestion becomes a folder name in the standard form: "banner a" gives BannerA.
    const OperationPlan typed = engine->service<Plans>().quickMovePlan(print, project().id, Category::assets, false, {},
                                                                       QStringLiteral("banner a"), true);
    EXPECT_EQ(typed.operations.at(0).destination.parent(), projectFolder / "Assets/BannerA");

    const QString changed = "Tệp hoặc dự án đã thay đổi. Hãy quét lại.";
    // An unknown fingerprint stands for a file that the last scan does not hold, so no plan can be
    // made for it.
    EXPECT_EQ(thrownText([&] {
                  engine->service<Plans>().quickMovePlan("nope", project().id, Category::assets, false, {}, {}, false);
              }),
              changed);
}

TEST_F(EnginePlansTest, RenamePlanRefusesAFileEditedSinceSorting) {
    put(inbox / "a poster.png", "a");
    const Snapshot moved = engine->service<Plans>().run(quickMove("a poster.png"));
    // A run's history can hold folder creations beside the move, so the entry is looked up by type
    // and not by position.
    const JournalEntry entry = *std::find_if(moved.history.begin(), moved.history.end(), [](const JournalEntry& e) {
        return e.operation.type == OperationType::move;
    });
    ASSERT_EQ(entry.status, OperationStatus::completed);

    const OperationPlan fine = engine->service<Plans>().renamePlan(entry, "Renamed.png");
    EXPECT_EQ(fine.operations.at(0).destination, entry.operation.destination.parent() / "Renamed.png");

    // The bytes stay the same and the modification time alone differs, which is enough for the
    // file to count as changed.
    setModificationTime(entry.operation.destination, 1'700'000'000.5);
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().renamePlan(entry, "Renamed.png"); }),
              "Tệp đã thay đổi. Quét lại trước khi đổi tên.");
    // The file on disk still has its altered time here, yet the answer is about the entry. An
    // entry that is not completed is therefore refused before the file is compared.
    JournalEntry planned = entry;
    planned.status = OperationStatus::planned;
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().renamePlan(planned, "Renamed.png"); }),
              "Không thể đổi tên tệp này. Hãy quét lại.");
}

TEST_F(EnginePlansTest, DirectRenameChecksNameGrantAndIdentity) {
    put(inbox / "photo.JPG", "jpg");
    put(dir / "Elsewhere/photo.JPG", "jpg");
    // The record keeps the identity the file has now; the edit at the end of the test is measured
    // against it.
    const FileRecord file = Metadata::record(inbox / "photo.JPG", inbox);
    const QString badName = "Tên mới phải hợp lệ và giữ nguyên đuôi tệp.";
    // The extension has to stay exactly as it is, letter case included, so .JPG to .jpg is
    // refused. A slash would lead into another folder and is refused as well.
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().directRenamePlan(file, "photo.jpg"); }), badName);
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().directRenamePlan(file, "a/b.JPG"); }), badName);
    // This file exists and the new name is valid, so the missing grant for its folder is the one
    // thing left to refuse.
    EXPECT_EQ(thrownText([&] {
                  engine->service<Plans>().directRenamePlan(
                      Metadata::record(dir / "Elsewhere/photo.JPG", dir / "Elsewhere"), "x.JPG");
              }),
              "Cấp quyền thư mục chứa tệp trước khi đổi tên.");
    EXPECT_EQ(engine->service<Plans>().directRenamePlan(file, "Holiday.JPG").operations.at(0).destination,
              inbox / "Holiday.JPG");
    // The same plan was accepted a moment ago; rewriting the file from 3 to 6 bytes makes the
    // record out of date.
    put(inbox / "photo.JPG", "edited");
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().directRenamePlan(file, "Holiday.JPG"); }),
              "Tệp đã thay đổi. Hãy quét lại.");
}

TEST_F(EnginePlansTest, KeepBothRenumbersPastTheDiskAndThePlan) {
    put(inbox / "Poster.psd", "new");
    put(projectFolder / "Working/Poster.psd", "old");
    const OperationPlan plan = engine->service<Plans>().quickMovePlan(
        fingerprint("Poster.psd"), project().id, Category::working, false, {}, std::nullopt, false);
    // Planning does not fail on a taken destination. The clash shows up as an issue in the
    // preview, which is where keepBoth comes in.
    EXPECT_TRUE(engine->service<Plans>().preview(plan).at(0).issue);
    // The answer is a plan with the same id and a numbered destination. Poster.psd is taken, so
    // the file becomes Poster 2.psd and the preview has nothing left to object to.
    const OperationPlan resolved = engine->service<Plans>().keepBoth(plan, plan.operations[0].id);
    EXPECT_EQ(resolved.id, plan.id);
    EXPECT_EQ(resolved.operations.at(0).destination, projectFolder / "Working/Poster 2.psd");
    EXPECT_FALSE(engine->service<Plans>().preview(resolved).at(0).issue);
    // An operation id that the plan does not hold is refused rather than passed over.
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().keepBoth(plan, newUuid()); }),
              "Không xử lý trùng tên được cho thao tác hoặc thư mục này.");
}

// Moves whose files changed after they were planned: edited in place, replaced by another file of the
// name, edited moments ago, gone, and become a folder. Checked as they are now, the first two run as
// planned, the third waits until it has rested, and the last two keep what they expected, for the
// check to say why they cannot run.
TEST_F(EnginePlansTest, APlanCheckedAsItsFilesAreNowTakesTheirChanges) {
    // The last name, same.png, is never touched and shows that an unchanged file comes through as
    // it was.
    const QStringList names{"edited.png", "replaced.png", "busy.png", "gone.png", "folder.png", "same.png"};
    for (const QString& name : names) {
        put(inbox / name, "before");
    }
    std::vector<PlannedOperation> operations;
    for (const QString& name : names) {
        // Placed under their own names, so that no two share a destination.
        const OperationPlan one = engine->service<Plans>().quickMovePlan(
            fingerprint(name), project().id, Category::working, false, {}, std::nullopt, false);
        operations.push_back(one.operations.at(0));
    }
    const Uuid batch = newUuid();
    // Each operation came from a plan of its own and bears that plan's batch id. They are stamped
    // with one id, so that the joined plan and its operations agree.
    for (PlannedOperation& operation : operations) {
        operation.batchID = batch;
    }
    const OperationPlan plan{batch, Instant::now(), operations};
    put(inbox / "edited.png", "edited, longer");
    put(inbox / "replaced.png.new", "another file");
    // rename puts another file in place of the old one under the same name, unlike the edit above,
    // which writes to the existing path.
    ASSERT_EQ(::rename(QFile::encodeName((inbox / "replaced.png.new").path()).constData(),
                       QFile::encodeName((inbox / "replaced.png").path()).constData()),
              0);
    // Written with writeFile and not with put, so that the file counts as just edited; the files
    // written by put pass that check.
    writeFile(inbox / "busy.png", "still being written");
    ::unlink(QFile::encodeName((inbox / "gone.png").path()).constData());
    ::unlink(QFile::encodeName((inbox / "folder.png").path()).constData());
    makeFolder(inbox / "folder.png");
    // Before the plan is brought up to date, all five changed files must be stopped, whatever the
    // change was.
    for (const ValidationResult& check : engine->service<Plans>().preview(plan)) {
        if (check.operation.source.name() != "same.png") {
            EXPECT_TRUE(check.issue) << check.operation.source.name().toStdString();
        }
    }

    const OperationPlan now = engine->service<Plans>().asFilesAreNow(plan);
    EXPECT_EQ(now.id, plan.id);
    ASSERT_EQ(now.operations.size(), plan.operations.size());
    const std::vector<ValidationResult> checks = engine->service<Plans>().preview(now);
    // Names, operations and checks share one order, so a single index ties a file to its old
    // operation, its new one and its result.
    for (std::size_t at = 0; at < std::size_t(names.size()); ++at) {
        const PlannedOperation& was = plan.operations[at];
        const PlannedOperation& is = now.operations[at];
        SCOPED_TRACE(names[at].toStdString());
        EXPECT_EQ(is.id, was.id);
        EXPECT_EQ(is.source, was.source);
        EXPECT_EQ(is.destination, was.destination);
        const std::optional<QString>& issue = checks[at].issue;
        if (names[at] == "edited.png" || names[at] == "replaced.png" || names[at] == "same.png") {
            EXPECT_EQ(issue, std::nullopt);
            EXPECT_EQ(is.expected, Metadata::identity(is.source));
        } else if (names[at] == "busy.png") {
            EXPECT_EQ(issue, RefusalTexts::possiblyActive().shown);
        } else {
            // With no regular file to take an identity from, the old expectation stays. The issue
            // must then give the real cause, not merely that the source has changed.
            EXPECT_EQ(is.expected, was.expected);
            EXPECT_TRUE(issue && issue != RefusalTexts::sourceChanged().shown) << issue.value_or("").toStdString();
        }
    }
}

TEST_F(EnginePlansTest, GroupingRefusesAFileChangedSinceItWasListed) {
    put(projectFolder / "Working/a.png", "a");
    put(projectFolder / "Working/b.png", "b");
    const FilePath working = projectFolder / "Working";
    std::vector<FileRecord> files{Metadata::record(working / "a.png", working),
                                  Metadata::record(working / "b.png", working)};
    EXPECT_EQ(engine->service<Plans>().groupFilesInProject(files, "Set", working).operations.size(), 2u);
    put(working / "b.png", "edited");
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().groupFilesInProject(files, "Set", working); }),
              "Tệp b.png đã thay đổi. Hãy quét lại.");
    // The changed b.png is still in the list, yet the answer is about the folder: the grant is
    // checked before the files are compared.
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().groupFilesInProject(files, "Set", dir / "Elsewhere"); }),
              "Cấp quyền thư mục dự án trước khi nhóm tệp.");
}

// A new user's first session: a card staged, its file deleted before the run; another sorted, then
// renamed by hand. Each refusal reads in Vietnamese and names the file it is about.
TEST_F(EnginePlansTest, AFileGoneBeforeItsActionIsNamedInTheRefusal) {
    // The tail shared by these refusals: the file's name comes first, then a colon and the
    // system's reason for a missing file.
    const QString gone = QStringLiteral(": ") + SystemErrorTexts::reason(ENOENT);

    put(inbox / "Tet2027_banner_1200x628 (1).jpg", "jpg");
    const OperationPlan staged = quickMove("Tet2027_banner_1200x628 (1).jpg");
    ASSERT_EQ(::unlink((inbox / "Tet2027_banner_1200x628 (1).jpg").nativeBytes().c_str()), 0);
    // run does not throw for the missing file. It reports it among the issues, while
    // directRenamePlan below throws the same kind of text.
    const Snapshot run = engine->service<Plans>().run(staged);
    EXPECT_TRUE(run.issues.contains(QStringLiteral("Tet2027_banner_1200x628 (1).jpg") + gone))
        << run.issues.join(u'|').toStdString();

    put(inbox / "photo.JPG", "jpg");
    const FileRecord photo = Metadata::record(inbox / "photo.JPG", inbox);
    ASSERT_EQ(::unlink((inbox / "photo.JPG").nativeBytes().c_str()), 0);
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().directRenamePlan(photo, "Holiday.JPG"); }),
              QStringLiteral("photo.JPG") + gone);

    put(inbox / "a poster.png", "a");
    const Snapshot moved = engine->service<Plans>().run(quickMove("a poster.png"));
    // The history can also hold the move that could not run above, so the entry has to be a
    // completed one.
    const JournalEntry entry = *std::find_if(moved.history.begin(), moved.history.end(), [](const JournalEntry& e) {
        return e.operation.type == OperationType::move && e.status == OperationStatus::completed;
    });
    const FilePath sorted = entry.operation.destination;
    ASSERT_EQ(::rename(sorted.nativeBytes().c_str(), (sorted.parent() / "Renamed.png").nativeBytes().c_str()), 0);
    EXPECT_EQ(thrownText([&] { engine->service<Plans>().renamePlan(entry, "Other.png"); }), sorted.name() + gone);
    // The undo plan can still be built after the sorted file was renamed by hand; it is the
    // preview that finds the file missing and names it.
    const std::vector<ValidationResult> undo =
        engine->service<Plans>().preview(engine->service<Plans>().undoPlan(entry.operation.batchID));
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].issue, sorted.name() + gone);
}

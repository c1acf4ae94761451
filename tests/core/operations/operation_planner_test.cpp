/*
 * Pins down how OperationPlanner turns scanned files into planned moves and renames, and which
 * requests it refuses. Helpers build file records, projects and classifications in memory. The
 * tests feed these to the planner, then compare destination paths in plan order or the text of a
 * refusal. Most paths are invented, since planning touches no file here; the first keepBoth test
 * uses a real temporary folder because that method looks at what is on disk.
 */
#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/operations/operation_planner.h"

#include "support/refusal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::refusal;
using kivo::testing::TempDir;

namespace {

// The path must be absolute, and the parent is derived from it. Records built here share one fixed
// identity, so a test can check that an identity is carried over but cannot tell two files apart
// by it.
FileRecord inboxRecord(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{7, 99, 1024, Instant{5000.5}}, std::nullopt, std::nullopt};
}

// The root is always /Work/ plus the name, so two projects of the same name share a folder.
// Expected destinations in the tests rely on this.
Project project(const QString& name, ProjectStatus status = ProjectStatus::active, QStringList aliases = {}) {
    return Project::make(name, FilePath::absolute("/Work/" + name), std::move(aliases), status);
}

// The candidate carries just the id of best, so clean() has to find the project itself in the list
// it is given. Pass the same Project object to both.
Classification classified(const QString& path, const Project& best, ConfidenceState state,
                          Category category = Category::exportFolder) {
    return Classification{inboxRecord(path), {Candidate{best.id, 95, {}}}, category, state};
}

// Keeps the order of the operations, so comparing the result with a list also checks the order of
// the plan.
QStringList destinations(const OperationPlan& plan) {
    QStringList paths;
    for (const PlannedOperation& operation : plan.operations) {
        paths.append(operation.destination.path());
    }
    return paths;
}

} // namespace

TEST(OperationPlanner, PlansShareOneBatchIdAndCarryTheScannedIdentity) {
    const FileRecord file = inboxRecord("/Inbox/Poster.psd");
    const Project acme = project("Acme");
    const OperationPlan plan = OperationPlanner().place(file, acme, Category::working);
    // ASSERT rather than EXPECT: calling front() on an empty vector below would be undefined
    // behaviour.
    ASSERT_EQ(plan.operations.size(), 1u);
    const PlannedOperation& move = plan.operations.front();
    EXPECT_EQ(move.batchID, plan.id);
    // An operation has an id of its own besides the batch id it shares with the plan.
    EXPECT_NE(move.id, plan.id);
    EXPECT_EQ(move.source, file.url);
    EXPECT_EQ(move.expected, file.identity);
    EXPECT_EQ(move.type, OperationType::move);
    EXPECT_EQ(move.reverses, std::nullopt);
    EXPECT_EQ(move.destination.path(), "/Work/Acme/Working/Poster.psd");
}

TEST(OperationPlanner, PlaceUsesOnlyAValidTrimmedSubfolder) {
    const FileRecord file = inboxRecord("/Inbox/a.png");
    // An unusable subfolder does not make place() refuse: blank text, a name with a slash and ".."
    // fall back to the category folder, as if none had been given. "  Post 15 \n" loses its outer
    // white space but keeps the inner space, giving Export/Post 15.
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, "/Work/Acme/Export/a.png"}, {"  Post 15 \n", "/Work/Acme/Export/Post 15/a.png"},
        {"   ", "/Work/Acme/Export/a.png"},        {"x/y", "/Work/Acme/Export/a.png"},
        {"..", "/Work/Acme/Export/a.png"},
    };
    for (const auto& [subfolder, destination] : cases) {
        EXPECT_EQ(destinations(OperationPlanner().place(file, project("Acme"), Category::exportFolder, subfolder)),
                  QStringList{destination})
            << subfolder.value_or("none").toStdString();
    }
}

TEST(OperationPlanner, PlaceRefusesArchivedProjectsOnly) {
    const FileRecord file = inboxRecord("/Inbox/a.png");
    // refusal() yields the message of the refusal, or an empty string when the call goes through,
    // as the dormant case below expects. The text is compared exactly, so rewording it in the
    // planner breaks this test.
    EXPECT_EQ(
        refusal([&] { OperationPlanner().place(file, project("Old", ProjectStatus::archived), Category::assets); }),
        QString::fromUtf8("Mở lại dự án trước khi chọn."));
    EXPECT_EQ(
        refusal([&] { OperationPlanner().place(file, project("Quiet", ProjectStatus::dormant), Category::assets); }),
        "");
}

TEST(OperationPlanner, CleanMovesOnlyReadyFilesOfListedOpenProjects) {
    const Project acme = project("Acme");
    const Project old = project("Old", ProjectStatus::archived);
    const Project unlisted = project("Unlisted");
    // Two of the six entries survive. The others drop out for one reason each: a state short of
    // ready, an archived project, a project not in the list, and no candidate at all.
    const std::vector<Classification> classifications = {
        classified("/Inbox/b.png", acme, ConfidenceState::ready),
        classified("/Inbox/maybe.png", acme, ConfidenceState::probably),
        classified("/Inbox/old.png", old, ConfidenceState::ready),
        classified("/Inbox/lost.png", unlisted, ConfidenceState::ready),
        Classification{inboxRecord("/Inbox/none.png"), {}, Category::exportFolder, ConfidenceState::ready},
        classified("/Inbox/a.psd", acme, ConfidenceState::ready, Category::working),
    };
    // old is in the list on purpose, so its file is left out for being archived and not for being
    // unlisted. The project order differs from the file order to show that the plan follows the
    // files.
    const OperationPlan plan = OperationPlanner().clean(classifications, {old, acme});
    EXPECT_EQ(destinations(plan), (QStringList{"/Work/Acme/Export/b.png", "/Work/Acme/Working/a.psd"}));
    for (const PlannedOperation& move : plan.operations) {
        EXPECT_EQ(move.batchID, plan.id);
    }

    // Asking for sub-job grouping does not loosen the ready rule. With nothing to move the result
    // is an empty plan, not a refusal.
    const std::vector<Classification> unsure = {classified("/Inbox/maybe.png", acme, ConfidenceState::probably)};
    EXPECT_TRUE(OperationPlanner().clean(unsure, {acme}, true).operations.empty());
}

TEST(OperationPlanner, CleanGroupsBySubjobOnlyWhenAsked) {
    const Project sale = project("Summer Sale");
    const std::vector<Classification> files = {
        classified("/Inbox/Summer Sale post 15 ảnh 2.png", sale, ConfidenceState::ready),
        classified("/Inbox/notes.png", sale, ConfidenceState::ready)};
    // Grouping changes both folder and name: "post 15" becomes the folder Post15, and the file
    // name is rebuilt from project, sub-job and the remaining words, with the marks of "ảnh"
    // removed. notes.png names no sub-job, so it stays directly in Export under its own name.
    EXPECT_EQ(destinations(OperationPlanner().clean(files, {sale}, true)),
              (QStringList{"/Work/Summer Sale/Export/Post15/SummerSale-Post15-Anh2.png",
                           "/Work/Summer Sale/Export/notes.png"}));
    // Without grouping the name is kept letter for letter, with its spaces and marks.
    EXPECT_EQ(destinations(OperationPlanner().clean(files, {sale}, false)),
              (QStringList{QString::fromUtf8("/Work/Summer Sale/Export/Summer Sale post 15 ảnh 2.png"),
                           "/Work/Summer Sale/Export/notes.png"}));
}

// The rules may name two files alike (one name in two watched folders, a name typed with and without
// its marks); the clean-up numbers the later ones so that its review is never blocked by its own names.
TEST(OperationPlanner, CleanGivesEveryMoveADestinationOfItsOwn) {
    const Project sale = project("Summer Sale");
    const std::vector<Classification> files = {
        classified("/Inbox/Summer Sale post 15 ảnh 2.png", sale, ConfidenceState::ready),
        classified("/Downloads/Summer Sale post 15 ảnh 2.png", sale, ConfidenceState::ready),
        classified("/Inbox/summer sale post 15 anh 2.png", sale, ConfidenceState::ready),
        classified("/Inbox/notes.png", sale, ConfidenceState::ready),
        classified("/Downloads/notes.png", sale, ConfidenceState::ready)};
    // The first three names all standardise to SummerSale-Post15-Anh2.png, so the second and third
    // become _2 and _3. The two notes.png files clash separately and restart at 2, joined by a
    // space because that name has no hyphens or underscores.
    EXPECT_EQ(destinations(OperationPlanner().clean(files, {sale}, true)),
              (QStringList{"/Work/Summer Sale/Export/Post15/SummerSale-Post15-Anh2.png",
                           "/Work/Summer Sale/Export/Post15/SummerSale-Post15-Anh2_2.png",
                           "/Work/Summer Sale/Export/Post15/SummerSale-Post15-Anh2_3.png",
                           "/Work/Summer Sale/Export/notes.png", "/Work/Summer Sale/Export/notes 2.png"}));
}

// An original and the copies a browser, a file manager and a chat program made of it land in one
// sub-job folder under names that keep their words and stay apart.
TEST(OperationPlanner, CleanPutsTheCopiesOfOneDownloadInOneFolder) {
    const Project acme = project("Acme Rebrand");
    const std::vector<Classification> files = {
        classified("/Inbox/acme_store_front.jpg", acme, ConfidenceState::ready),
        classified("/Inbox/acme_store_front (1).jpg", acme, ConfidenceState::ready),
        classified("/Inbox/acme_store_front_1.jpg", acme, ConfidenceState::ready),
        classified("/Inbox/acme_store_front copy.jpg", acme, ConfidenceState::ready)};
    // The copy marks survive in different forms: " (1)" becomes _1, "_1" is joined on as Front1,
    // and " copy" becomes FrontCopy. The four names therefore differ already, and no extra number
    // is added to keep them apart.
    EXPECT_EQ(destinations(OperationPlanner().clean(files, {acme}, true)),
              (QStringList{"/Work/Acme Rebrand/Export/AcmeStore/AcmeRebrand-AcmeStore-Front.jpg",
                           "/Work/Acme Rebrand/Export/AcmeStore/AcmeRebrand-AcmeStore-Front_1.jpg",
                           "/Work/Acme Rebrand/Export/AcmeStore/AcmeRebrand-AcmeStore-Front1.jpg",
                           "/Work/Acme Rebrand/Export/AcmeStore/AcmeRebrand-AcmeStore-FrontCopy.jpg"}));
}

TEST(OperationPlanner, CleanNeverJoinsAGeneratedNameThatIsNotOneFileName) {
    // An acronym alias is taken over as written, slash included: the standardised name would be
    // "AB/CD-Post1-Banner.png", which must not become a folder level.
    const Project slashed = project("Acme", ProjectStatus::active, {"AB/CD"});
    // A 255-byte name whose standardised form "Acme-Post1-Xxx….png" would take 259 bytes.
    const Project plain = project("Acme");
    // The prefix takes 7 bytes, the run of x 244 and the extension 4, which makes 255. Replacing
    // "post 1 " with the 11 bytes of "Acme-Post1-" gives the 259 that no longer fits.
    const QString longName = "post 1 " + QString(244, u'x') + ".png";
    const std::vector<Classification> files = {classified("/Inbox/post 1 banner.png", slashed, ConfidenceState::ready),
                                               classified("/Inbox/" + longName, plain, ConfidenceState::ready)};
    // When the generated name is unusable, the file keeps its original name but still goes into
    // the sub-job folder. Both projects are called Acme, hence the common root.
    EXPECT_EQ(destinations(OperationPlanner().clean(files, {slashed, plain}, true)),
              (QStringList{"/Work/Acme/Export/Post1/post 1 banner.png", "/Work/Acme/Export/Post1/" + longName}));
}

TEST(OperationPlanner, ReviewedRenameKeepsTheExtensionExactly) {
    const FileRecord photo = inboxRecord("/Inbox/photo.JPG");
    const QString message = QString::fromUtf8("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.");
    // The extension is compared with its letter case, so .jpg is refused for a .JPG file. A
    // missing extension, a colon and an empty name are refused with the same message.
    const std::pair<QString, QString> cases[] = {
        {"photo-new.JPG", ""}, {"photo-new.jpg", message}, {"photo:new.JPG", message}, {"photo-new", message},
        {"", message},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(refusal([&] { OperationPlanner().reviewedRename(photo, name); }), expected) << name.toStdString();
    }
    const OperationPlan plan = OperationPlanner().reviewedRename(photo, "photo-new.JPG");
    EXPECT_EQ(destinations(plan), QStringList{"/Inbox/photo-new.JPG"});
    EXPECT_EQ(plan.operations.front().type, OperationType::rename);
    // A file without an extension may take another name without one; having none is not itself a
    // reason to refuse.
    EXPECT_EQ(refusal([&] { OperationPlanner().reviewedRename(inboxRecord("/Inbox/README"), "NOTES"); }), "");
}

TEST(OperationPlanner, RenameNeverJoinsANameThatLeavesTheFolder) {
    const FileRecord file = inboxRecord("/Work/Acme/Export/a.png");
    // Unlike reviewedRename(), rename() accepts a changed extension, here .png to .jpg. What it
    // insists on is a single usable file name, so the result stays in the same folder.
    EXPECT_EQ(destinations(OperationPlanner().rename(file, "b.jpg")), QStringList{"/Work/Acme/Export/b.jpg"});
    for (const QString name : {"../b.png", "sub/b.png", "..", ""}) {
        EXPECT_EQ(refusal([&] { OperationPlanner().rename(file, name); }), "Invalid or too-long destination filename.")
            << name.toStdString();
    }
}

// Numbers 2 and 3 are blocked in different ways, one by a file on disk and one by the reserved
// set, so the search must consult both before it settles on 4.
TEST(OperationPlanner, KeepBothNumbersPastTakenAndReservedNames) {
    TempDir temp;
    kivo::testing::writeFile(temp / "Poster.psd");
    kivo::testing::writeFile(temp / "Poster 2.psd");
    // The link target does not exist. An existence test that follows links would call "README 2"
    // free, although the name is taken in the folder.
    kivo::testing::makeSymlink((temp / "missing").path(), temp / "README 2");
    const PlannedOperation poster{newUuid(),
                                  newUuid(),
                                  FilePath::absolute("/Inbox/Poster.psd"),
                                  temp / "Poster.psd",
                                  FileIdentity{1, 2, 3, Instant{4}},
                                  OperationType::move,
                                  std::nullopt};

    // Reserved names are stored as PathSafety keys, not plain paths. The upper-case spelling still
    // blocks "Poster 3.psd", so the key ignores letter case.
    const QSet<QString> reserved{PathSafety::key(temp / "POSTER 3.PSD")};
    const PlannedOperation renumbered = OperationPlanner().keepBoth(poster, reserved);
    EXPECT_EQ(renumbered.destination, temp / "Poster 4.psd");
    PlannedOperation expected = poster;
    expected.destination = temp / "Poster 4.psd";
    EXPECT_EQ(renumbered, expected) << "only the destination changes";

    // No README exists in the folder, yet the answer is still a numbered name: keepBoth() starts
    // at 2 and does not offer the original destination again.
    PlannedOperation readme = poster;
    readme.destination = temp / "README";
    EXPECT_EQ(OperationPlanner().keepBoth(readme, {}).destination, temp / "README 3")
        << "a dangling link occupies its name";
}

TEST(OperationPlanner, KeepBothGivesUpAfterTenThousand) {
    const PlannedOperation operation{newUuid(),
                                     newUuid(),
                                     FilePath::absolute("/Inbox/a.txt"),
                                     FilePath::absolute("/nowhere/a.txt"),
                                     std::nullopt,
                                     OperationType::move,
                                     std::nullopt};
    QSet<QString> reserved;
    // Blocks each number from 2 to 10000, the last one included. If the search went on to 10001 it
    // would find a free name and the refusal below would not come.
    for (int number = 2; number <= 10000; ++number) {
        reserved.insert(PathSafety::key(FilePath::absolute("/nowhere/a " + QString::number(number) + ".txt")));
    }
    EXPECT_EQ(refusal([&] { OperationPlanner().keepBoth(operation, reserved); }),
              "No available name. File left untouched.");
}

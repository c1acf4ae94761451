/*
 * Puts planned operations on real files in a temporary folder before the validator and compares
 * the refusal it gives, with empty text meaning that the operation may run. The order of steps
 * counts: a source is written first, then planned, since planning reads its identity, and then
 * judged, in some tests after the disk or the scope has changed in between. The moment of judging
 * is passed in as seconds after a fixed save time, so no test has to wait. Two tests need a
 * private mount namespace or a second file system and are skipped without them.
 */
#include "core/operations/safety_validator.h"

#include "core/base/errors.h"
#include "core/metadata/metadata.h"
#include "support/refusal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace kivo;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

// Fixture files were last written at this moment: whole seconds, so that adding an interval is exact.
constexpr double savedAt = 1700000000;
const Instant saved = Instant::fromUnixSeconds(savedAt);

// The expected messages are spelled out here instead of being taken from the validator, so a
// changed wording fails.
const std::string accessMessage = "Folder access is missing or revoked. Reconnect the approved folders.";
const std::string rolesMessage = "Move does not match approved watched-folder and project-home roles.";
const std::string renameMessage = "Rename must remain in its folder and preserve the extension.";
// The folder is the cause, so the refusal names it.
std::string writableMessage(const FilePath& folder) {
    return "Destination folder is inaccessible or not writable: " + folder.nativeBytes();
}
// Only the beginning: the tests append the path of the link itself, which may be a folder above
// the file.
const std::string linkMessage = "Symbolic links are outside Kivo's safe operation scope: ";

// Watched folders "Inbox" (with a sub-folder "Old") and "Other"; the project home "Projects" with one job.
class SafetyValidatorTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so a test may change the scope or the
    // folders without disturbing the others.
    SafetyValidatorTest() {
        makeFolder(dir / "Inbox/Old");
        makeFolder(dir / "Other");
        makeFolder(dir / "Projects/Job/Working");
        // Watched folders come first, then project homes; the role checks depend on which list a
        // folder is in.
        scope = AccessScope{{dir / "Inbox", dir / "Other"}, {dir / "Projects"}};
    }

    FilePath file(const QString& relative) {
        writeFile(dir / relative, "bytes");
        // Must follow the write, which sets the modification time to the present. The fixed time
        // makes a file's age simply the now given to verdict minus savedAt.
        kivo::testing::setModificationTime(dir / relative, savedAt);
        return dir / relative;
    }

    // An operation planned now: it expects the source's identity as it is at this moment.
    static PlannedOperation planned(OperationType type, const FilePath& source, const FilePath& destination) {
        std::optional<FileIdentity> expected;
        if (type != OperationType::createDirectory) {
            // Read from the disk at once, so the source has to be written before this is called. A
            // folder creation skips it and is left with no identity.
            expected = Metadata::identity(source);
        }
        return PlannedOperation{newUuid(), newUuid(), source, destination, expected, type, std::nullopt};
    }

    // Gives the operation back with no expected identity, which the validator treats like a
    // changed source.
    static PlannedOperation withoutIdentity(PlannedOperation operation) {
        operation.expected.reset();
        return operation;
    }

    // The refusal's message, or the empty text when the operation may run.
    std::string verdict(const PlannedOperation& operation, Instant now = saved + 60) const {
        // The default of 60 seconds is well past the 30 that a file must have been left alone, so
        // tests about other checks do not meet the stability refusal.
        return kivo::testing::refusal([&] { validator.validate(operation, scope, now); }).toStdString();
    }

    TempDir dir;
    AccessScope scope;
    SafetyValidator validator;
};

} // namespace

// One row per check, in the order they run. Where it can, a row's operation would also fail a later
// check, so the row shows that its own check comes first.
TEST_F(SafetyValidatorTest, EachCheckRefusesWithItsOwnMessageInOrder) {
    struct Row {
        const char* check;
        // A function and not a finished operation, because the files it needs must be made after
        // the folders were reset for its row.
        std::function<PlannedOperation()> make;
        std::string message;
        // The age of the file when it is judged. Only the stability rows set it; a negative value
        // puts the save in the future.
        double secondsSinceSaved = 60;
    };
    const Row rows[] = {
        {"1 scope: source outside, destination name invalid as well",
         [&] { return planned(OperationType::move, file("Elsewhere/a.psd"), dir / "Projects/Job/a:b.psd"); },
         accessMessage},
        {"1 scope: destination outside",
         [&] { return planned(OperationType::move, file("Inbox/a.psd"), dir / "Elsewhere/a.psd"); }, accessMessage},
        {"1 scope: source in a granted folder that could not be opened, which the refusal names",
         [&] {
             // The scope is shared by the rows and not reset between them, so Gone stays
             // unreachable from here on. The later row "outside every folder, opened or not"
             // relies on that: Elsewhere must get the general message although an unreachable
             // folder is listed.
             scope.unreachable = {dir / "Gone"};
             return planned(OperationType::move, file("Gone/a.psd"), dir / "Projects/Job/a:b.psd");
         },
         SafetyValidator::folderUnreachable(dir / "Gone").toStdString()},
        {"1 scope: destination in a project home that could not be opened",
         [&] {
             scope.unreachable = {dir / "Gone"};
             return planned(OperationType::move, file("Inbox/a.psd"), dir / "Gone/Job/a.psd");
         },
         SafetyValidator::folderUnreachable(dir / "Gone").toStdString()},
        {"1 scope: outside every folder, opened or not",
         [&] { return planned(OperationType::move, file("Inbox/a.psd"), dir / "Elsewhere/a.psd"); }, accessMessage},
        {"2 name: a colon, the destination folder being a link as well",
         [&] {
             // The link would be refused by check 4, so getting the name message shows that check
             // 2 comes first.
             makeSymlink((dir / "Projects/Job").path(), dir / "Projects/Linked");
             return planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Linked/a:b.psd");
         },
         "Invalid or too-long destination filename."},
        {"2 name: 256 bytes",
         [&] {
             // 252 letters and the four bytes of ".psd" make 256, one more than the 255 bytes
             // Linux file systems commonly allow for a name.
             return planned(OperationType::move, file("Inbox/a.psd"),
                            (dir / "Projects/Job").appending(QString(252, u'x') + ".psd"));
         },
         "Invalid or too-long destination filename."},
        {"3 identical once standardised, before the link test",
         [&] {
             // Linked/x/../a.psd becomes Linked/a.psd once standardised, the same as the source; x
             // need not exist. Both paths run through a link, so check 4 would refuse them next.
             makeSymlink((dir / "Inbox/Old").path(), dir / "Inbox/Linked");
             file("Inbox/Old/a.psd");
             return planned(OperationType::rename, dir / "Inbox/Linked/a.psd", dir / "Inbox/Linked/x/../a.psd");
         },
         "Source and destination are identical."},
        {"4 links: the source's folder is a link",
         [&] {
             // The file is reached through the link, so its identity can be read and planning
             // succeeds. The refusal names the linked folder and not the file.
             makeSymlink((dir / "Inbox/Old").path(), dir / "Inbox/Linked");
             file("Inbox/Old/a.psd");
             return planned(OperationType::move, dir / "Inbox/Linked/a.psd", dir / "Projects/Job/a.psd");
         },
         linkMessage + (dir / "Inbox/Linked").nativeBytes()},
        {"4 links: a dangling link at the destination is a link, not a name conflict",
         [&] {
             // The link's target does not exist, so a test that follows links would find nothing
             // here and let the move go on to a taken name.
             makeSymlink("nowhere.psd", dir / "Projects/Job/a.psd");
             return planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/a.psd");
         },
         linkMessage + (dir / "Projects/Job/a.psd").nativeBytes()},
        {"5 conflict, before the identity check",
         [&] {
             // The taken destination and the missing identity would each be refused; the message
             // tells which is looked at first.
             file("Projects/Job/a.psd");
             return withoutIdentity(planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/a.psd"));
         },
         "Name conflict: a.psd already exists. Nothing was overwritten."},
        {"6 identity: none expected",
         [&] { return withoutIdentity(planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/a.psd")); },
         "Source changed since the plan was created. File left untouched."},
        {"6 identity: saved again after planning, and just now",
         [&] {
             PlannedOperation operation = planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/a.psd");
             // Planning saw the time savedAt, so the identity no longer matches. The file is also
             // just one second old when judged at 60, which check 7 would refuse.
             kivo::testing::setModificationTime(operation.source, savedAt + 59);
             return operation;
         },
         "Source changed since the plan was created. File left untouched."},
        {"7 stability: 29.9 s, from a folder the roles refuse as well",
         [&] { return planned(OperationType::move, file("Inbox/Old/a.psd"), dir / "Projects/Job/a.psd"); },
         "Possibly active — left untouched.", 29.9},
        {"7 stability: saved in the future",
         [&] { return planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/a.psd"); },
         "Possibly active — left untouched.", -5},
        {"8 roles: into a folder that is not writable as well",
         [&] {
             // notes.txt is a file used as a folder, so check 9 would refuse it too; but a move
             // from one watched folder into another already fails on roles.
             file("Other/notes.txt");
             return planned(OperationType::move, file("Inbox/a.psd"), dir / "Other/notes.txt/a.psd");
         },
         rolesMessage},
        {"9 writable: the nearest existing ancestor is a file",
         [&] {
             // New does not exist, so the search goes up to notes.txt, which exists but is no
             // folder. The message names that ancestor and not the missing New.
             file("Projects/Job/notes.txt");
             return planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/notes.txt/New/a.psd");
         },
         writableMessage(dir / "Projects/Job/notes.txt")},
    };
    for (const Row& row : rows) {
        // Files and links left by one row could cause a name conflict or a link refusal in the
        // next. Removing a tree deletes the links in it without following them.
        for (const char* item : {"Inbox", "Other", "Projects", "Elsewhere"}) {
            std::filesystem::remove_all((dir / item).nativeBytes());
        }
        makeFolder(dir / "Inbox/Old");
        makeFolder(dir / "Other");
        makeFolder(dir / "Projects/Job");
        // The row's operation is made before verdict starts, so its files and its changes to the
        // scope are in place when validate runs.
        EXPECT_EQ(verdict(row.make(), saved + row.secondsSinceSaved), row.message) << row.check;
    }
}

TEST_F(SafetyValidatorTest, AFileMustHaveBeenLeftAloneForTheStabilityInterval) {
    const PlannedOperation operation = planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/a.psd");
    // Refused at 29.9 and accepted at 30.0: the interval is 30 seconds and its end counts as long
    // enough.
    EXPECT_EQ(verdict(operation, saved + 29.9), "Possibly active — left untouched.");
    EXPECT_EQ(verdict(operation, saved + 30.0), "");
    // The handoff's validator does not wait at all.
    EXPECT_TRUE(kivo::testing::refusal([&] { SafetyValidator{0}.validate(operation, scope, saved); }).isEmpty());
}

TEST_F(SafetyValidatorTest, ThePlatformsErrorPassesThroughWhenTheSourceIsGone) {
    // Planned while the file still exists, so that an identity is expected and the later failure
    // comes from the missing source.
    const PlannedOperation operation = planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/a.psd");
    std::filesystem::remove(operation.source.nativeBytes());
    // Caught here instead of going through verdict, because the type of the error and its code are
    // what is checked, not a message.
    try {
        validator.validate(operation, scope, saved + 60);
        // Without this, a validate that returned normally would let the test pass.
        ADD_FAILURE() << "validated a missing source";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.code(), ENOENT);
    }
}

TEST_F(SafetyValidatorTest, RolesOfMovesAndRenames) {
    struct Row {
        const char* name;
        OperationType type;
        const char* source;
        const char* destination;
        // Empty where the operation may run.
        std::string message;
    };
    const Row rows[] = {
        {"top of a watched folder into a home", OperationType::move, "Inbox/a.psd", "Projects/Job/New/a.psd", ""},
        {"within the homes", OperationType::move, "Projects/Job/a.psd", "Projects/Job/Working/a.psd", ""},
        {"sub-folder of a watched folder", OperationType::move, "Inbox/Old/a.psd", "Projects/Job/a.psd", rolesMessage},
        {"watched folder into another", OperationType::move, "Inbox/a.psd", "Other/a.psd", rolesMessage},
        {"home back into a watched folder", OperationType::move, "Projects/Job/a.psd", "Inbox/a.psd", rolesMessage},
        {"undo has no role rule", OperationType::undo, "Projects/Job/a.psd", "Inbox/a.psd", ""},
        {"rename in place", OperationType::rename, "Inbox/Old/a.psd", "Inbox/Old/Job-Cover.psd", ""},
        {"rename into another folder", OperationType::rename, "Inbox/a.psd", "Inbox/Old/a.psd", renameMessage},
        {"rename changing the extension", OperationType::rename, "Inbox/a.psd", "Inbox/a.png", renameMessage},
        {"rename changing only the extension's case", OperationType::rename, "Inbox/report.PDF", "Inbox/report.pdf",
         renameMessage},
    };
    for (const Row& row : rows) {
        const PlannedOperation operation = planned(row.type, file(row.source), dir / row.destination);
        EXPECT_EQ(verdict(operation), row.message) << row.name;
        // One row's source is another's destination: Projects/Job/a.psd is moved from in the
        // second row and onto in the third. Left in place, it would give a name conflict before
        // the roles are looked at.
        std::filesystem::remove(operation.source.nativeBytes());
    }

    // A sub-folder of a watched folder that lies inside a home may be moved from; without any home,
    // nothing may be moved.
    const PlannedOperation fromSubFolder =
        planned(OperationType::move, file("Inbox/Old/a.psd"), dir / "Projects/Job/a.psd");
    // The same move was refused in the table above; now that its folder is also a home, it counts
    // as a move within the homes.
    scope.homes.push_back(dir / "Inbox/Old");
    EXPECT_EQ(verdict(fromSubFolder), "");
    scope.homes.clear();
    // Projects has to stay within the scope in some role, or the refusal would be about missing
    // access and would not reach the roles.
    scope.watched.push_back(dir / "Projects");
    EXPECT_EQ(verdict(planned(OperationType::move, file("Inbox/b.psd"), dir / "Projects/Job/b.psd")), rolesMessage);
}

TEST_F(SafetyValidatorTest, FolderCreationsRunNoIdentityStabilityOrRoleCheck) {
    // The source of a folder creation is the parent folder, which has no file identity.
    const PlannedOperation newFolder =
        planned(OperationType::createDirectory, dir / "Projects/Job", dir / "Projects/Job/Export");
    // Judged at the saved moment, when the folder's own modification time lies in the future; a
    // stability check would refuse this.
    EXPECT_EQ(verdict(newFolder, saved), "");
    // The conflict check still applies to folders: the fixture has already made Working.
    EXPECT_EQ(
        verdict(planned(OperationType::createDirectory, dir / "Projects/Job", dir / "Projects/Job/Working"), saved),
        "Name conflict: Working already exists. Nothing was overwritten.");
    // Into a watched folder, which a move could never target.
    EXPECT_EQ(verdict(planned(OperationType::createDirectory, dir / "Other", dir / "Other/Sub"), saved), "");
}

TEST_F(SafetyValidatorTest, MissingFoldersAreJudgedByTheirNearestExistingAncestor) {
    // A, B and C do not exist, so the writable folder that counts is Projects/Job.
    const PlannedOperation operation =
        planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/A/B/C/a.psd");
    EXPECT_EQ(verdict(operation), "");
}

// Root may write anywhere a mode allows nothing, so the read-only folder is a read-only bind mount,
// made in a private mount namespace of a child process. The folder is refused as the destination's
// own folder and as the one a new folder would be made in.
TEST_F(SafetyValidatorTest, AReadOnlyDestinationFolderIsRefused) {
    // Both are planned before the fork, so the child and the parent judge the same operations. The
    // first needs New to be made inside Job, the second lands in Job directly.
    const PlannedOperation operation =
        planned(OperationType::move, file("Inbox/a.psd"), dir / "Projects/Job/New/a.psd");
    const PlannedOperation into = planned(OperationType::move, file("Inbox/b.psd"), dir / "Projects/Job/b.psd");
    const std::string job = (dir / "Projects/Job").nativeBytes();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Making the mounts private first keeps the new ones from spreading to the rest of the
        // system. Job is then bound onto itself to become a mount point, and a second call makes
        // it read-only, since a first bind ignores that flag. Exit code 77 tells the parent that
        // the setup was not permitted.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(job.c_str(), job.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, job.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::_exit(77);
        }
        // The child reports through its exit code, as a failed expectation in its memory would not
        // reach the parent. It leaves with _exit so that it neither removes the shared temporary
        // folder nor goes on with further tests.
        const std::string refused = writableMessage(dir / "Projects/Job");
        ::_exit(verdict(operation) == refused && verdict(into) == refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read, so a crash fails the test here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no permission for a private mount namespace here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a read-only folder must be refused";
    // The read-only mount existed only in the child's namespace, so this shows that the mount
    // caused the refusal and not the operation itself.
    EXPECT_EQ(verdict(operation), "") << "and the same folder passes when writable";
    EXPECT_EQ(verdict(into), "");
}

TEST_F(SafetyValidatorTest, MovesOntoAnotherVolumeAreRefused) {
    struct stat here {
    }, there{};
    // Differing device numbers are what make two volumes here; without a second one the test has
    // nothing to show.
    if (::stat(dir.path().nativeBytes().c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 ||
        here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters; afterwards it holds the folder's path.
    char pattern[] = "/dev/shm/kivo-home-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const FilePath otherHome = FilePath::absolute(QString::fromUtf8(pattern));
    // As a home, the folder passes the scope and role checks, so the move gets as far as the
    // volume check.
    scope.homes.push_back(otherHome);

    EXPECT_EQ(verdict(planned(OperationType::move, file("Inbox/a.psd"), otherHome.appending("Job/a.psd"))),
              "Cross-volume moves are disabled in V1. File left untouched.");
    // A folder creation carries no identity, so there is nothing to compare.
    EXPECT_EQ(verdict(planned(OperationType::createDirectory, otherHome, otherHome.appending("Job"))), "");
    // Lies outside the fixture's temporary folder, so it is removed by hand. The checks above are
    // EXPECTs, so a failed one still reaches this line.
    std::filesystem::remove_all(otherHome.nativeBytes());
}

/*
 * Checks which paths an AccessScope covers and when TrashPolicy refuses to let a file or a project
 * folder go to the trash. Real files, folders and links are built in a temporary folder, and
 * refusal() turns the outcome of a validation into text, empty when nothing was thrown. Comparing
 * the exact message shows which rule stopped the operation, not merely that one did.
 */
#include "core/base/errors.h"
#include "core/metadata/metadata.h"
#include "core/operations/access_scope.h"
#include "core/operations/trash_policy.h"

#include "support/refusal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::refusal;
using kivo::testing::TempDir;

namespace {

const QString outsideHomes = QString::fromUtf8(
    "Job này nằm ngoài thư mục dự án đang được cấp quyền. Vào Cài đặt → Thư mục → Chọn thư mục chứa job, rồi chọn "
    "thư mục cha của job này. Không cần cấp quyền toàn bộ ổ đĩa.");
const QString notDirectlyInHome =
    QString::fromUtf8("Chỉ xóa thư mục job trực tiếp trong thư mục dự án đã cấp quyền; không xóa thư mục gốc.");
const QString notOrdinaryFolder = QString::fromUtf8("Job không còn là thư mục thông thường. Hãy quét lại.");

} // namespace

TEST(AccessScope, AllowsOnlyInsideItsFolders) {
    const FilePath inbox = FilePath::absolute("/home/an/Inbox");
    const FilePath work = FilePath::absolute("/home/an/Work");
    EXPECT_FALSE(AccessScope{}.allows(inbox));
    const AccessScope scope{{inbox}, {work}};
    EXPECT_TRUE(scope.allows(inbox));
    EXPECT_TRUE(scope.allows(work.appending("Job/a.psd")));
    // "/home/an/InboxOld" begins with the text "/home/an/Inbox", so a plain string prefix check
    // would let it in; containment has to respect path components.
    EXPECT_FALSE(scope.allows(FilePath::absolute("/home/an/InboxOld/a.psd")));
}

TEST(TrashPolicy, ValidateFileRefusesUngrantedChangedAndLinkedFiles) {
    TempDir temp;
    const FilePath inbox = temp / "Inbox";
    kivo::testing::writeFile(inbox / "a.png", "one");
    // The record keeps the file's identity as it was with the content "one"; the validations below
    // hold the file on disk against it.
    const FileRecord scanned = Metadata::record(inbox / "a.png", inbox);
    const AccessScope scope{{inbox}, {}};

    EXPECT_EQ(refusal([&] { TrashPolicy::validateFile(scanned, scope); }), "");
    EXPECT_EQ(refusal([&] { TrashPolicy::validateFile(scanned, AccessScope{}); }),
              QString::fromUtf8("Cấp quyền lại cho thư mục chứa tệp trước khi xóa."));

    // The content grows from 3 to 21 bytes, so the change shows in the size even if both writes
    // get the same modification time.
    kivo::testing::writeFile(inbox / "a.png", "edited after the scan");
    EXPECT_EQ(refusal([&] { TrashPolicy::validateFile(scanned, scope); }),
              QString::fromUtf8("Tệp đã thay đổi. Làm mới trước khi xóa."));

    kivo::testing::makeSymlink(inbox.path(), temp / "Linked");
    FileRecord throughLink = scanned;
    throughLink.url = temp / "Linked/a.png";
    // The scope grants the whole temporary folder, so the path is not refused for lack of access.
    // The record is also stale after the edit above, yet the message must name the link, the
    // folder in the middle of the path.
    EXPECT_EQ(refusal([&] {
                  TrashPolicy::validateFile(throughLink, AccessScope{{temp.path()}, {}});
              }),
              "Symbolic links are outside Kivo's safe operation scope: " + (temp / "Linked").path());
}

TEST(TrashPolicy, ValidateProjectOnlyTakesFoldersDirectlyInsideAHome) {
    TempDir temp;
    const FilePath home = temp / "Projects";
    const FilePath inbox = home / "Inbox";
    kivo::testing::makeFolder(home / "Job1/Sub");
    kivo::testing::makeFolder(inbox);
    kivo::testing::writeFile(home / "Notes.txt");
    kivo::testing::makeSymlink((home / "Job1").path(), home / "Shortcut");
    kivo::testing::makeFolder(temp / "Elsewhere/Job2");
    const AccessScope scope{{inbox}, {home}};

    // The inbox is refused although it lies directly inside the home, because it is itself a
    // granted folder. "Shortcut" leads to Job1, which is accepted under its own path, but is
    // refused as a link.
    const std::pair<FilePath, QString> cases[] = {
        {home / "Job1", ""},
        {home / "Job1/Sub", notDirectlyInHome},
        {home, notDirectlyInHome},
        {inbox, notDirectlyInHome},
        {temp / "Elsewhere/Job2", outsideHomes},
        {home / "Shortcut", "Symbolic links are outside Kivo's safe operation scope: " + (home / "Shortcut").path()},
        {home / "Notes.txt", notOrdinaryFolder},
    };
    for (const auto& [folder, message] : cases) {
        const Project project = Project::make("Job", folder);
        EXPECT_EQ(refusal([&] { TrashPolicy::validateProject(project, scope); }), message)
            << folder.path().toStdString();
    }
    // The home is granted here as an inbox, the scope's first list, which gives access to files
    // but does not make it a project home.
    EXPECT_EQ(refusal([&] {
                  TrashPolicy::validateProject(Project::make("Job", home / "Job1"), AccessScope{{home}, {}});
              }),
              outsideHomes)
        << "without any project home nothing may go";
    EXPECT_THROW(TrashPolicy::validateProject(Project::make("Gone", home / "Gone"), scope), SystemError);
}

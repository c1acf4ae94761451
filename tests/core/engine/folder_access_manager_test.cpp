/*
 * Checks how a folder picked in a panel turns into a FolderGrant. FakeChooser stands in for the
 * real panel, so a test can look at both ends: the FolderPanel that FolderAccessManager asked to
 * show, and the grant it made from the answer. Grants are then followed back to the disk, by
 * resolving their bookmark or by opening an AccessSession on them. Cancelling yields no grant,
 * while a path that cannot be a folder raises a SystemError.
 */
#include "core/engine/folder_access_manager.h"

#include "core/base/errors.h"
#include "core/engine/access_session.h"
#include "core/engine/folder_bookmark.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kivo;
using namespace kivo::testing;

namespace {

using Role = FolderGrant::Role;

const QString chooseMessage = QStringLiteral("Kivo chỉ truy cập thư mục bạn chọn. Hãy dùng thư mục mẫu để thử trước.");
const QString exportMessage =
    QStringLiteral("Chọn thư mục xuất ngoài dự án, cùng ổ đĩa với Kivo. Không ghi đè ZIP có sẵn.");

// Answers every panel with the same folder (none: the user cancels) and remembers what it showed.
class FakeChooser : public FolderChooser {
public:
    explicit FakeChooser(std::optional<FilePath> answer) : answer_(std::move(answer)) {}
    // The panel is recorded before the answer is returned, so a cancelled request still counts as
    // one shown panel.
    std::optional<FilePath> chooseFolder(const FolderPanel& panel) override {
        shown.push_back(panel);
        return answer_;
    }
    std::vector<FolderPanel> shown;

private:
    std::optional<FilePath> answer_;
};

} // namespace

TEST(FolderAccessManagerTest, EachPanelShowsItsTextsAndGrantsTheChosenFolder) {
    TempDir dir;
    makeFolder(dir / "Work");
    const Uuid replaced = newUuid();
    struct Case {
        const char* name;
        std::function<std::optional<FolderGrant>(FolderChooser&)> choose;
        QString prompt;
        QString message;
        Role role;
        std::optional<Uuid> id;
        // Where the panel opens: none is the user's home folder.
        std::optional<FilePath> openIn = std::nullopt;
    };
    // Only the replacing case passes an id and a starting folder: its grant must keep that id, and
    // the panel must open in "Old". That folder is never created here, so the path has to reach
    // the panel without being checked on disk.
    const Case cases[] = {
        {"watch", [](FolderChooser& c) { return FolderAccessManager::choose(c, Role::watch); },
         QStringLiteral("Theo dõi thư mục"), chooseMessage, Role::watch, std::nullopt},
        {"project home", [](FolderChooser& c) { return FolderAccessManager::choose(c, Role::projectHome); },
         QStringLiteral("Chọn thư mục dự án"), chooseMessage, Role::projectHome, std::nullopt},
        {"replacing",
         [&](FolderChooser& c) { return FolderAccessManager::choose(c, Role::watch, replaced, dir / "Old"); },
         QStringLiteral("Theo dõi thư mục"), chooseMessage, Role::watch, replaced, dir / "Old"},
        {"export", [](FolderChooser& c) { return FolderAccessManager::chooseExport(c); },
         QStringLiteral("Tạo ZIP bàn giao"), exportMessage, Role::projectHome, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChooser chooser(dir / "Work");
        const auto grant = c.choose(chooser);

        // Stops the test here on a mismatch, because the lines below index the first panel.
        ASSERT_EQ(chooser.shown.size(), 1u);
        EXPECT_EQ(chooser.shown[0].prompt, c.prompt);
        EXPECT_EQ(chooser.shown[0].message, c.message);
        EXPECT_EQ(chooser.shown[0].openIn, c.openIn);
        ASSERT_TRUE(grant);
        EXPECT_EQ(grant->role, c.role);
        EXPECT_EQ(grant->displayPath, (dir / "Work").path());
        // Without an id to replace, the grant gets a fresh one that cannot be predicted, so the
        // check below only asks that it is not null.
        if (c.id) {
            EXPECT_EQ(grant->id, *c.id);
        }
        EXPECT_FALSE(grant->id.isNull());
        const auto resolved = FolderBookmark::resolve(grant->bookmark);
        ASSERT_TRUE(resolved);
        EXPECT_EQ(resolved->folder, dir / "Work");
        EXPECT_FALSE(resolved->stale);

        FakeChooser cancelling(std::nullopt);
        EXPECT_FALSE(c.choose(cancelling));
        EXPECT_EQ(cancelling.shown.size(), 1u);
    }
}

TEST(FolderAccessManagerTest, FolderChosenThroughALinkIsGrantedAtItsRealPlace) {
    TempDir dir;
    makeFolder(dir / "Data/Projects");
    // "Home" leads to "Data", so the chosen "Home/Projects" has its link in the middle of the
    // path, not at its end. The grant must still name "Data/Projects".
    makeSymlink((dir / "Data").path(), dir / "Home");
    FakeChooser chooser(dir / "Home/Projects");

    const auto grant = FolderAccessManager::choose(chooser, Role::projectHome);

    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->displayPath, (dir / "Data/Projects").path());
    AccessSession session({*grant});
    EXPECT_EQ(session.scope.homes, std::vector{dir / "Data/Projects"});
    EXPECT_TRUE(session.errors.isEmpty());
}

TEST(FolderAccessManagerTest, ChoiceThatIsNoFolderThrowsThePlatformError) {
    TempDir dir;
    writeFile(dir / "notes.txt", "x");
    // "notes.txt" exists but is a file, hence ENOTDIR; "gone" was never created, hence ENOENT.
    const std::pair<FilePath, int> cases[] = {{dir / "notes.txt", ENOTDIR}, {dir / "gone", ENOENT}};
    for (const auto& [path, code] : cases) {
        SCOPED_TRACE(path.path().toStdString());
        FakeChooser chooser(path);
        try {
            FolderAccessManager::choose(chooser, Role::watch);
            ADD_FAILURE() << "no error";
        } catch (const SystemError& error) {
            EXPECT_EQ(error.code(), code);
            EXPECT_EQ(error.subject(), path.name()) << "the chosen folder is named";
        }
    }
}

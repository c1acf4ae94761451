/*
 * Opens an AccessSession over folder grants made on real temporary folders and checks how the
 * session divides them: paths by role into scope.watched and scope.homes, the usable grants into
 * refreshed, and the others into errors and scope.unreachable. A grant is made while its folder
 * exists; a test then changes the folder, the display path or the bookmark bytes before the
 * session is opened. Results are compared in grant order.
 */
#include "core/engine/access_session.h"

#include "core/base/json_codec.h"
#include "core/base/path_safety.h"
#include "core/engine/folder_bookmark.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace kivo;
using namespace kivo::testing;

namespace {

using Role = FolderGrant::Role;

// ASSERT_EQ needs a function returning void, and when it fails it leaves only this helper, not the
// test that called it.
void move(const FilePath& from, const FilePath& to) {
    ASSERT_EQ(std::rename(from.nativeBytes().c_str(), to.nativeBytes().c_str()), 0);
}

// The session's message is compared whole, so the wording, the path and the closing full stop must
// all match.
QString reconnect(const QString& displayPath) {
    return QStringLiteral("Mất quyền hoặc không tìm thấy thư mục. Cấp quyền lại: ") + displayPath + u'.';
}

class AccessSessionTest : public ::testing::Test {
protected:
    // The folder is made first because the bookmark is created from the folder on disk.
    FolderGrant grant(const QString& name, Role role) {
        const FilePath folder = dir / name;
        makeFolder(folder);
        return FolderGrant{newUuid(), FolderBookmark::create(folder), folder.path(), role};
    }

    // Grants are compared by id, since a refreshed copy may carry another display path or bookmark
    // than the grant passed in.
    static std::vector<Uuid> ids(const std::vector<FolderGrant>& grants) {
        std::vector<Uuid> result;
        for (const auto& grant : grants) result.push_back(grant.id);
        return result;
    }

    TempDir dir;
};

} // namespace

TEST_F(AccessSessionTest, EmptyGrantListOpensNothing) {
    AccessSession session({});
    EXPECT_TRUE(session.scope.watched.empty());
    EXPECT_TRUE(session.scope.homes.empty());
    EXPECT_TRUE(session.refreshed.empty());
    EXPECT_TRUE(session.errors.isEmpty());
}

TEST_F(AccessSessionTest, SortsPassingGrantsByRoleInGrantOrderAndReportsTheOthers) {
    const FolderGrant downloads = grant("Downloads", Role::watch);
    const FolderGrant projects = grant("Projects", Role::projectHome);
    FolderGrant desktop = grant("Desktop", Role::watch);
    // The display path is only what was last shown: the grant still passes by its bookmark, and
    // the refreshed copy gets the folder's real path.
    desktop.displayPath = QStringLiteral("/somewhere/it/was/shown");
    FolderGrant archive = grant("Archive", Role::projectHome);
    // For a grant that fails, the error and the unreachable entry name this display path, not the
    // place where the folder really was.
    archive.displayPath = QStringLiteral("/Ổ cũ/Lưu trữ");
    ASSERT_EQ(::rmdir((dir / "Archive").nativeBytes().c_str()), 0);
    const FolderGrant clients = grant("Clients", Role::projectHome);

    // The one failing grant is fourth of five, so the home after it shows that the session carries
    // on past a failure.
    AccessSession session({downloads, projects, desktop, archive, clients});

    EXPECT_EQ(session.scope.watched, (std::vector{dir / "Downloads", dir / "Desktop"}));
    EXPECT_EQ(session.scope.homes, (std::vector{dir / "Projects", dir / "Clients"}));
    EXPECT_EQ(ids(session.refreshed), (std::vector{downloads.id, projects.id, desktop.id, clients.id}));
    EXPECT_EQ(session.errors, QStringList{reconnect(QStringLiteral("/Ổ cũ/Lưu trữ"))});
    EXPECT_EQ(session.scope.unreachable, std::vector{FilePath::absolute(QStringLiteral("/Ổ cũ/Lưu trữ"))});

    // Index 2 is still Desktop, because the grant left out comes after it in the list.
    const FolderGrant& shown = session.refreshed[2];
    EXPECT_EQ(shown.displayPath, (dir / "Desktop").path());
    EXPECT_EQ(shown.bookmark, desktop.bookmark);
    EXPECT_EQ(shown.role, Role::watch);
    EXPECT_EQ(session.refreshed[1].role, Role::projectHome);
}

TEST_F(AccessSessionTest, GrantWhoseFolderIsNotTheGrantedOneFailsAloneAndIsNeverFollowed) {
    struct Case {
        const char* name;
        // Changes the granted folder dir/Box/Granted after its grant was made.
        std::function<void(const TempDir&)> change;
        // The one expected error, given the temporary folder and the grant's display path.
        std::function<QString(const TempDir&, const QString&)> error;
        // When set, these bytes replace the real bookmark and the folder itself stays untouched,
        // so the record alone causes the failure.
        std::optional<QByteArray> bookmark = std::nullopt;
    };
    const auto unavailable = [](const TempDir&, const QString& shown) { return reconnect(shown); };
    const Case cases[] = {
        {"deleted", [](const TempDir& d) { ::rmdir((d / "Box/Granted").nativeBytes().c_str()); }, unavailable},
        {"moved away", [](const TempDir& d) { move(d / "Box/Granted", d / "Box/Renamed"); }, unavailable},
        {"replaced by an empty folder of the same name (as a bare mount point would be)",
         [](const TempDir& d) {
             // The granted folder is moved aside rather than deleted: while it exists its inode
             // number stays taken, so the new folder cannot happen to get the same one.
             move(d / "Box/Granted", d / "Box/Old");
             makeFolder(d / "Box/Granted");
         },
         unavailable},
        {"replaced by a file",
         [](const TempDir& d) {
             move(d / "Box/Granted", d / "Box/Old");
             writeFile(d / "Box/Granted", "not a folder");
         },
         unavailable},
        {"replaced by a link to the very folder",
         [](const TempDir& d) {
             // The link leads to the same device and inode as before, so only noticing the link
             // itself can tell this case apart.
             move(d / "Box/Granted", d / "Box/Real");
             makeSymlink((d / "Box/Real").path(), d / "Box/Granted");
         },
         unavailable},
        {"reached through a linked parent",
         [](const TempDir& d) {
             // The last part of the path is still the granted folder here; the link sits one level
             // up, and the error names that parent.
             move(d / "Box", d / "Moved");
             makeSymlink((d / "Moved").path(), d / "Box");
         },
         [](const TempDir& d, const QString&) { return PathSafety::linkRefusal((d / "Box").path()).shown; }},
        {"damaged record", [](const TempDir&) {}, unavailable, QByteArray("{\"path\": 7")},
        {"record with a number too large for any integer or double", [](const TempDir&) {}, unavailable,
         QByteArray(R"({"device":1e400,"format":1,"inode":2,"path":"file:///tmp"})")},
        {"record of a newer format", [](const TempDir&) {}, unavailable,
         QByteArray(R"({"device":1,"format":2,"inode":2,"path":"file:///tmp"})")},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, since the changes leave renamed items and links behind.
        TempDir fresh;
        const auto make = [&](const QString& name, Role role) {
            makeFolder(fresh / name);
            return FolderGrant{newUuid(), FolderBookmark::create(fresh / name), (fresh / name).path(), role};
        };
        const FolderGrant before = make("Before", Role::watch);
        FolderGrant broken = make("Box/Granted", Role::watch);
        const FolderGrant after = make("After", Role::projectHome);
        if (c.bookmark) broken.bookmark = *c.bookmark;
        c.change(fresh);

        // The broken grant stands between two good ones, which must both come through.
        AccessSession session({before, broken, after});

        EXPECT_EQ(session.errors, QStringList{c.error(fresh, broken.displayPath)});
        EXPECT_EQ(session.scope.watched, std::vector{fresh / "Before"});
        EXPECT_EQ(session.scope.homes, std::vector{fresh / "After"});
        EXPECT_EQ(ids(session.refreshed), (std::vector{before.id, after.id}));
        EXPECT_EQ(session.scope.unreachable, std::vector{fresh / "Box/Granted"})
            << "kept as granted, so a refusal can name it";
    }
}

TEST_F(AccessSessionTest, RecordInAnOlderFormIsRewrittenInTheRefreshedCopy) {
    FolderGrant kept = grant("Downloads", Role::watch);
    const QByteArray current = kept.bookmark;
    // Same folder, same facts, but not the bytes written today (here: laid out differently).
    kept.bookmark = json::dump(json::parse(current));
    // Guards the test itself: were the two layouts the same bytes, the rewrite checked below could
    // not be seen.
    ASSERT_NE(kept.bookmark, current);

    AccessSession session({kept});

    ASSERT_EQ(session.refreshed.size(), 1u);
    // The copy must equal the bytes that create() wrote, not merely parse to the same values.
    EXPECT_EQ(session.refreshed[0].bookmark, current);
    EXPECT_EQ(session.refreshed[0].id, kept.id);
    EXPECT_EQ(session.refreshed[0].role, Role::watch);
    EXPECT_EQ(session.scope.watched, std::vector{dir / "Downloads"});
    EXPECT_TRUE(session.errors.isEmpty());
}

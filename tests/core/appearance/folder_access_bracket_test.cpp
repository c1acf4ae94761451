#include "core/appearance/folder_access_bracket.h"

#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kivo;
using kivo::testing::grantFor;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::TempDir;

TEST(FolderAccessBracket, OnlyFoldersInsideAResolvedGrantAreWritable) {
    TempDir dir;
    const FilePath home = dir / "Projects";
    const FolderGrant grant = grantFor(home, FolderGrant::Role::projectHome);
    makeFolder(home / "Poster/Working");
    makeFolder(dir / "Elsewhere");
    makeFolder(dir / "Projects copy");
    makeSymlink((dir / "Elsewhere").path(), home / "Linked");

    struct Case {
        FilePath folder;
        bool writable;
        const char* why;
    };
    const Case cases[] = {
        {home / "Poster", true, "a project folder inside the home"},
        {home / "Poster/Working", true, "deeper inside"},
        {home, true, "the granted folder itself"},
        {dir / "Elsewhere", false, "a sibling outside"},
        {dir / "Projects copy", false, "a sibling whose name starts with the home's"},
        {home / "Linked", false, "a link inside the home"},
        {home / "Linked/inner", false, "below a link inside the home"},
    };
    for (const Case& c : cases) {
        const auto writable = FolderAccessBracket::writableFolder(c.folder, {grant});
        EXPECT_EQ(writable.has_value(), c.writable) << c.why;
        if (writable) {
            EXPECT_EQ(*writable, c.folder);
        }
    }
    EXPECT_FALSE(FolderAccessBracket::writableFolder(home / "Poster", {})) << "no grant, no write";
}

TEST(FolderAccessBracket, AGrantThatNoLongerResolvesIsSkipped) {
    TempDir dir;
    const FolderGrant gone = grantFor(dir / "Gone", FolderGrant::Role::watch);
    const FolderGrant unreadable{newUuid(), "not a record", (dir / "Projects").path(), FolderGrant::Role::projectHome};
    const FolderGrant home = grantFor(dir / "Projects", FolderGrant::Role::projectHome);
    // Moved away, and a new folder put in its place: that one is not the granted folder.
    std::filesystem::rename((dir / "Gone").nativeBytes(), (dir / "Moved").nativeBytes());
    makeFolder(dir / "Gone/Poster");

    EXPECT_FALSE(FolderAccessBracket::writableFolder(dir / "Gone/Poster", {gone, unreadable, home}));
    EXPECT_TRUE(FolderAccessBracket::writableFolder(dir / "Projects/Poster", {gone, unreadable, home}))
        << "a later grant still counts";

    FolderGrant stale = home;
    stale.bookmark.replace("{", "{ ");
    ASSERT_TRUE(FolderBookmark::resolve(stale.bookmark)->stale);
    EXPECT_TRUE(FolderAccessBracket::writableFolder(dir / "Projects/Poster", {stale})) << "a stale record still counts";
}

/*
 * Builds small trees of real files in a temporary folder, runs the image search over them and
 * compares what comes back. imageAt gives a file a fixed time, so the expected order does not
 * depend on when the test runs. names keeps the order of the candidates, so one list comparison
 * checks both which files were chosen and how they were sorted.
 */
#include "core/stickers/newest_image_search.h"

#include "support/temp_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

// A file at `relative` below `root`, last written `unixSeconds` after the epoch.
FilePath imageAt(const TempDir& root, const QString& relative, double unixSeconds) {
    const FilePath file = root / relative;
    writeFile(file, "pixels");
    // Set after the write, because writing the contents would move the time to the present again.
    setModificationTime(file, unixSeconds);
    return file;
}

QStringList names(const std::vector<ImageCandidate>& found, const TempDir& root) {
    QStringList list;
    for (const ImageCandidate& candidate : found) {
        // The extra 1 drops the slash after the root: under "/tmp/r", "/tmp/r/a.png" loses 7
        // characters and becomes "a.png".
        list << candidate.file.path().mid(root.path().path().size() + 1);
    }
    return list;
}

} // namespace

TEST(NewestImageSearch, CountsTheSevenExtensionsInAnyCaseAndNothingElse) {
    struct Case {
        const char* name;
        bool counted;
    };
    // Only the text after the last dot decides, so "a.b.png" counts and "a.png.txt" does not;
    // "png" has no dot at all.
    const Case cases[] = {{"a.png", true},   {"a.PNG", true},  {"a.JpEg", true},     {"a.jpg", true},
                          {"a.webp", true},  {"a.HEIC", true}, {"a.tiff", true},     {"a.psd", true},
                          {"a.b.png", true}, {"a.tif", false}, {"a.gif", false},     {"a.bmp", false},
                          {"a.svg", false},  {"png", false},   {"a.png.txt", false}, {"a.", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(NewestImageSearch::hasImageExtension(QString::fromUtf8(c.name)), c.counted) << c.name;
    }
}

TEST(NewestImageSearch, FindsImagesAtAnyDepthNewestFirstWithTheirTimes) {
    TempDir root;
    imageAt(root, "old.PNG", 1000);
    imageAt(root, "Exports/2024/May/deep.JpEg", 3000.5);
    imageAt(root, "Exports/mid.webp", 2000);
    // The files that must be left out carry the latest time, so one wrongly let in would come
    // first in the list.
    imageAt(root, "Exports/scan.tif", 9000);
    imageAt(root, "Exports/anim.gif", 9000);
    imageAt(root, "logo.svg", 9000);
    imageAt(root, "notes.txt", 9000);

    const auto found = newestImageCandidates(root.path());
    EXPECT_EQ(names(found, root), QStringList({"Exports/2024/May/deep.JpEg", "Exports/mid.webp", "old.PNG"}));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_DOUBLE_EQ(found[0].modified.unixSeconds(), 3000.5);
    EXPECT_EQ(found[0].file, root / "Exports/2024/May/deep.JpEg");
}

TEST(NewestImageSearch, PassesOverHiddenNamesLinksFoldersAndNamesThatAreNotText) {
    TempDir root;
    imageAt(root, "kept.png", 1000);
    imageAt(root, ".hidden.png", 5000);
    imageAt(root, ".cache/thumb.png", 5000);
    imageAt(root, "Art/.git/objects/blob.png", 5000);
    // This file is expected once, under its own path; following either link below would list it
    // again under another name.
    imageAt(root, "elsewhere/linked.png", 500);
    makeSymlink((root / "elsewhere/linked.png").path(), root / "link.png");
    makeSymlink((root / "elsewhere").path(), root / "linked folder");
    makeFolder(root / "x.png");
    imageAt(root, "x.png/inside.psd", 800);
    // Loops back to the root: followed, the walk would never end.
    makeSymlink(root.path().path(), root / "Art/loop");
    {
        // The byte 0xFF cannot occur in UTF-8, so the name is put together as raw bytes and opened
        // directly instead of going through QString.
        const std::string bad = (root / "Art").nativeBytes() + "/\xff\xfe.png";
        const int fd = ::open(bad.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }

    EXPECT_EQ(names(newestImageCandidates(root.path()), root),
              QStringList({"kept.png", "x.png/inside.psd", "elsewhere/linked.png"}));
}

TEST(NewestImageSearch, ImagesOfTheSameTimeComeInCodePointOrderOfTheWalk) {
    TempDir root;
    // Written in the opposite order, so a listing in creation order would put "b" first.
    for (const char* name : {"z/c.png", "b.png", "Z.png", "a.png", "é.png", "a/x.png"}) {
        imageAt(root, QString::fromUtf8(name), 4000);
    }
    // Folders are ordered by name among their siblings: "a" comes before "a.png", so "a/x.png"
    // leads. Comparing whole paths would reverse them, since '.' (0x2E) is below '/' (0x2F).
    EXPECT_EQ(names(newestImageCandidates(root.path()), root),
              QStringList({"Z.png", "a/x.png", "a.png", "b.png", "z/c.png", "é.png"}));
}

TEST(NewestImageSearch, AMissingOrEmptyRootGivesNothing) {
    TempDir root;
    EXPECT_TRUE(newestImageCandidates(root / "gone").empty());
    EXPECT_TRUE(newestImageCandidates(root.path()).empty());
    imageAt(root, "file.png", 1000);
    EXPECT_TRUE(newestImageCandidates(root / "file.png").empty());
}

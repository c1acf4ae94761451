/*
 * Exercises the path rules that guard file operations: which names are valid, when two paths count
 * as the same, when one lies inside another, which system files are ignored, and that a path
 * through a symbolic link is refused. The first four are plain tables or comparisons on text. The
 * last builds real folders and links in a temporary folder and compares the message of the
 * refusal, an empty one standing for acceptance.
 */
#include "core/base/errors.h"
#include "core/base/path_safety.h"

#include "support/refusal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::refusal;
using kivo::testing::TempDir;

namespace {

FilePath path(const char* text) {
    return FilePath::absolute(QString::fromUtf8(text));
}

} // namespace

TEST(PathSafety, ValidNameCountsUtf8Bytes) {
    const QString threeBytes = QString::fromUtf8("ệ"); // U+1EC7, three bytes in UTF-8
    // The limit is 255 bytes, not characters: 85 times three bytes just fits, 86 times gives 258.
    // Three dots are an ordinary name, unlike one or two.
    const std::pair<QString, bool> cases[] = {
        {"...", true},
        {QString(255, u'a'), true},
        {QString(256, u'a'), false},
        {threeBytes.repeated(85), true},  // 255 bytes
        {threeBytes.repeated(86), false}, // 258 bytes, though only 86 characters
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a:b", false},
        {QString("a") + QChar(u'\0') + "b", false},
    };
    for (const auto& [name, valid] : cases) {
        EXPECT_EQ(PathSafety::validName(name), valid) << name.left(12).toStdString() << " (" << name.size() << ")";
    }
}

TEST(PathSafety, KeyFoldsCaseAndComposition) {
    // The paths differ in two ways at once: letter case, and é as one code point against e
    // followed by a combining accent.
    const QString composed = QString::fromUtf8("/Work/Caf\u00e9.psd");
    const QString decomposed = QString::fromUtf8("/work/cafe\u0301.psd");
    EXPECT_EQ(PathSafety::key(FilePath::absolute(composed)), PathSafety::key(FilePath::absolute(decomposed)));
}

TEST(PathSafety, ContainsComparesWholeComponents) {
    EXPECT_TRUE(PathSafety::contains(path("/a/b"), path("/a/b")));
    EXPECT_TRUE(PathSafety::contains(path("/a/b/c"), path("/a/b")));
    // "/a/b" is a prefix of this text, yet bc is a different folder.
    EXPECT_FALSE(PathSafety::contains(path("/a/bc"), path("/a/b")));
    EXPECT_FALSE(PathSafety::contains(path("/a"), path("/a/b")));
    // Letter case counts here, unlike in key(), while the next line shows that composition still
    // does not.
    EXPECT_FALSE(PathSafety::contains(path("/A/b"), path("/a/b")));
    EXPECT_TRUE(PathSafety::contains(path("/x/cafe\u0301/f"), path("/x/caf\u00e9")));
}

TEST(PathSafety, LitterNames) {
    // The rules differ by name: .DS_Store must match in case, THUMBS.DB need not, and Icon needs
    // the carriage return after it, with more text allowed to follow.
    const std::pair<const char*, bool> cases[] = {
        {".DS_Store", true}, {".ds_store", false},  {"Icon\r", true},    {"icon\rx", true},
        {"THUMBS.DB", true}, {"Desktop.ini", true}, {"Icon.png", false},
    };
    for (const auto& [name, ignored] : cases) {
        EXPECT_EQ(PathSafety::isIgnoredSystemFile(QString::fromUtf8(name)), ignored) << name;
    }
}

TEST(PathSafety, NoSymbolicComponentsNamesTheFirstLink) {
    TempDir temp;
    kivo::testing::makeFolder(temp / "real/inner");
    kivo::testing::makeSymlink((temp / "real").path(), temp / "linked");
    // The target is not created, so this link leads nowhere.
    kivo::testing::makeSymlink((temp / "nowhere").path(), temp / "dangling");
    const QString prefix = QStringLiteral("Symbolic links are outside Kivo's safe operation scope: ");

    // The message names the link itself and not the longer path that was asked about.
    EXPECT_EQ(refusal([&] { PathSafety::noSymbolicComponents(temp / "linked/inner/file.txt"); }),
              prefix + (temp / "linked").path());
    EXPECT_EQ(refusal([&] { PathSafety::noSymbolicComponents(temp / "dangling"); }),
              prefix + (temp / "dangling").path())
        << "a destination that is itself a link is refused, dangling or not";
    // Components that do not exist yet are accepted, as a destination still to be made would have
    // them.
    EXPECT_EQ(refusal([&] { PathSafety::noSymbolicComponents(temp / "real/inner/not/there/yet.txt"); }), "");
    EXPECT_EQ(refusal([&] { PathSafety::noSymbolicComponents(temp / "real/inner"); }), "");
    EXPECT_EQ(refusal([&] { PathSafety::noSymbolicComponents(FilePath()); }), "");

    // A file where a folder would be ends the path; a link met before it still counts.
    kivo::testing::writeFile(temp / "real/note.txt", "x");
    EXPECT_EQ(refusal([&] { PathSafety::noSymbolicComponents(temp / "real/note.txt/below"); }), "");
    EXPECT_EQ(refusal([&] { PathSafety::noSymbolicComponents(temp / "linked/note.txt/below"); }),
              prefix + (temp / "linked").path());
}

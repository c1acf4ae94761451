/*
 * Checks how a folder's colour label and tags are kept in extended attributes of the folder
 * itself, and how a colour is read from them. The tests set and read the raw attribute bytes by
 * path, as another program would, so that writing and detection are each checked against the
 * stored form and not only against each other. Read-only mounts and the immutable flag then make a
 * folder refuse its label. The last test ends a process while it saves a folder picture and checks
 * what the next cleanup removes.
 */
#include "platform/folder_metadata/linux_folder_metadata.h"

#include "core/appearance/folder_detection.h"
#include "core/base/sys_calls.h"
#include "extended_attributes.h"
#include "support/crash_child.h"
#include "support/private_mounts.h"
#include "support/temp_dir.h"

#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::attribute;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::removeAttribute;
using kivo::testing::setAttribute;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

// Linux lets ordinary programs set attributes of their own on files and folders in the `user.`
// namespace.
constexpr const char* labelAttribute = "user.kivo.label";
constexpr const char* tagsAttribute = "user.xdg.tags";

// The second text is also the tag that goes with the label: writing label 6 adds "Đỏ (Red)".
const FolderTagInfo purple{u"violet"_qs, u"Tím (Purple)"_qs};
const FolderTagInfo yellow{u"peach"_qs, u"Vàng (Yellow)"_qs};
const FolderTagInfo red{u"pink"_qs, u"Đỏ (Red)"_qs};
const FolderTagInfo orange{u"#FF9500"_qs, u"Cam (Orange)"_qs};

class LinuxFolderMetadataTest : public ::testing::Test {
protected:
    TempDir dir;
    // The lambda keeps its own copy of the path, built from `dir`, which therefore has to be
    // declared first.
    LinuxFolderMetadata metadata{[data = dir / "Data"] { return data; }};

    // Skipping here keeps the test body from running; otherwise every attribute set by a test
    // would fail for a reason that has nothing to do with the code under test.
    void SetUp() override {
        if (!kivo::testing::keepsUserAttributes(dir.path())) {
            GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
        }
    }

    // A new folder with the given attribute bytes (none: the attribute is not set).
    FilePath folder(const QString& name, const std::optional<QByteArray>& label,
                    const std::optional<QByteArray>& tags) {
        const FilePath path = dir / name;
        makeFolder(path);
        if (label) setAttribute(path, labelAttribute, *label);
        if (tags) setAttribute(path, tagsAttribute, *tags);
        return path;
    }
};

} // namespace

TEST_F(LinuxFolderMetadataTest, DetectsTheColourFromTheLabelOrTheTags) {
    struct Case {
        std::optional<QByteArray> label;
        std::optional<QByteArray> tags;
        std::optional<FolderTagInfo> expected;
        const char* why;
    };
    // Matching ignores case and looks inside words, so "camera" holds "cam" and "Shared" holds
    // "red". Two orders are at work. Within one tag the colours are tried in a fixed order, so
    // "xanh lá đỏ" is red although green stands first. Across tags the first one with a colour
    // wins, so "Xanh dương,Đỏ" is blue although red is tried earlier. "VA" + U+0300 + "NG" matches
    // only once the letter and its accent are composed.
    const Case cases[] = {
        {"3", "Red", purple, "the label wins over the tags"},
        {"5", std::nullopt, yellow, "a label alone"},
        {"0", "Red", red, "label 0 is judged by the tags"},
        {"8", "Red", red, "label 8 is judged by the tags"},
        {"abc", "Red", red, "a label that is no number is judged by the tags"},
        {"66", "Cam", orange, "more than one digit is no label"},
        {std::nullopt, " Red ", red, "trimmed"},
        {std::nullopt, "xanh lá đỏ", red, "red is tried before green"},
        {std::nullopt, "camera", orange, "a word inside a longer tag"},
        {std::nullopt, "Shared", red, "a word inside a longer tag"},
        {std::nullopt, "Khách hàng,2024,Vàng", yellow, "the tags in the attribute's order"},
        {std::nullopt, "Xanh dương,Đỏ", FolderTagInfo{u"sky"_qs, u"Xanh dương (Blue)"_qs}, "the first tag wins"},
        {std::nullopt, QString(u"VA\u0300NG"_qs).toUtf8(), yellow, "written decomposed"},
        {std::nullopt, "Red\xff", std::nullopt, "tags that are not UTF-8 are no tags"},
        {std::nullopt, std::nullopt, std::nullopt, "no tags"},
        {std::nullopt, "", std::nullopt, "an empty attribute"},
        {std::nullopt, ",,", std::nullopt, "only separators"},
        {std::nullopt, "Khách hàng,2024", std::nullopt, "no colour word"},
    };
    int number = 0;
    for (const Case& c : cases) {
        // A fresh folder for each case, so that no attribute of an earlier one can decide the
        // result.
        const FilePath path = folder(QString::number(++number), c.label, c.tags);
        EXPECT_EQ(detectFolderTagInfo(metadata, path), c.expected) << c.why;
    }
}

TEST_F(LinuxFolderMetadataTest, AFolderThatCannotBeReadHasNoColourAndTakesNoLabel) {
    const FilePath tagged = folder(u"Tagged"_qs, "6", "Đỏ");
    makeSymlink(tagged.path(), dir / "Link");
    const FilePath missing = dir / "Missing";
    // Procfs keeps no user attributes at all, as some network and FAT drives.
    const FilePath withoutAttributes = FilePath::absolute(u"/proc"_qs);

    // None of the three may throw: reading gives no value and writing gives false. Label 2 differs
    // from the 6 on the link's target, so a write that followed the link would show below.
    for (const FilePath& path : {dir / "Link", missing, withoutAttributes}) {
        EXPECT_EQ(metadata.readLabelAndTags(path), std::nullopt) << path.path().toStdString();
        EXPECT_EQ(detectFolderColor(metadata, path), std::nullopt) << path.path().toStdString();
        EXPECT_FALSE(metadata.writeLabel(path, 2)) << path.path().toStdString();
    }
    EXPECT_EQ(attribute(tagged, labelAttribute), "6") << "the link's target is left alone";
    EXPECT_EQ(attribute(tagged, tagsAttribute), "Đỏ");
}

TEST_F(LinuxFolderMetadataTest, EveryLabelWrittenReadsBack) {
    for (int label = 1; label <= FolderColors::labelCount; ++label) {
        const FilePath path = folder(QString::number(label), std::nullopt, std::nullopt);
        ASSERT_TRUE(metadata.writeLabel(path, label));
        const auto row = FolderColors::labelInfo(label);
        EXPECT_EQ(detectFolderTagInfo(metadata, path), row) << label;
        EXPECT_EQ(attribute(path, labelAttribute), QByteArray::number(label));
        EXPECT_EQ(attribute(path, tagsAttribute), row->name.toUtf8()) << "the label shows as a tag";

        // A copy that keeps only the tags still reads as the same label.
        removeAttribute(path, labelAttribute);
        EXPECT_EQ(detectFolderTagInfo(metadata, path), row) << label;
    }
    // 8 is refused when written, just as a stored "8" is passed over in favour of the tags when
    // read.
    EXPECT_FALSE(metadata.writeLabel(folder(u"Eight"_qs, std::nullopt, std::nullopt), 8));
}

TEST_F(LinuxFolderMetadataTest, ChangingTheLabelKeepsTheUsersTagsInPlace) {
    const FilePath path = folder(u"Poster"_qs, std::nullopt, "Khách hàng,2024");

    // The label's tag is added at the end, after a comma without a space.
    ASSERT_TRUE(metadata.writeLabel(path, 6));
    EXPECT_EQ(attribute(path, tagsAttribute), "Khách hàng,2024,Đỏ (Red)");
    // The user moves our tag between theirs in the file manager.
    setAttribute(path, tagsAttribute, "Khách hàng,Đỏ (Red),2024");

    // The old label's tag is replaced where it now stands: red in the middle becomes green in the
    // middle, instead of being dropped and added again at the end.
    ASSERT_TRUE(metadata.writeLabel(path, 2));
    EXPECT_EQ(attribute(path, tagsAttribute), "Khách hàng,Xanh lá (Green),2024");
    EXPECT_EQ(attribute(path, labelAttribute), "2");

    // Label 0 means no label: the attribute is removed, not stored as "0", and only the label's
    // own tag leaves the list.
    ASSERT_TRUE(metadata.writeLabel(path, 0));
    EXPECT_EQ(attribute(path, tagsAttribute), "Khách hàng,2024");
    EXPECT_EQ(attribute(path, labelAttribute), std::nullopt);
    EXPECT_EQ(detectFolderTagInfo(metadata, path), std::nullopt);
}

TEST_F(LinuxFolderMetadataTest, RemovingTheLabelLeavesNoEmptyAttributes) {
    const FilePath path = folder(u"Poster"_qs, std::nullopt, "Xanh lá (Green)");

    ASSERT_TRUE(metadata.writeLabel(path, 2));
    EXPECT_EQ(attribute(path, tagsAttribute), "Xanh lá (Green)") << "a tag the user has is not added twice";
    ASSERT_TRUE(metadata.writeLabel(path, 2));
    EXPECT_EQ(attribute(path, tagsAttribute), "Xanh lá (Green)") << "writing the same label again";

    // Removing the label also takes the tag with the label's name, even though it was there before
    // the label. With no tags left the whole attribute goes.
    ASSERT_TRUE(metadata.writeLabel(path, 0));
    EXPECT_EQ(attribute(path, labelAttribute), std::nullopt);
    EXPECT_EQ(attribute(path, tagsAttribute), std::nullopt);
    EXPECT_TRUE(metadata.writeLabel(path, 0)) << "nothing left to remove";
}

TEST_F(LinuxFolderMetadataTest, TagsThatAreNotUtf8AreNeverRewritten) {
    // 0xE1 opens a three-byte UTF-8 sequence and "c" cannot continue it, so the value is not valid
    // UTF-8. The literal is split because "c" is a hex digit and would otherwise be read as part
    // of the escape.
    const FilePath path = folder(u"Poster"_qs, std::nullopt,
                                 "Kh\xe1"
                                 "ch");

    ASSERT_TRUE(metadata.writeLabel(path, 3));
    EXPECT_EQ(attribute(path, tagsAttribute), "Kh\xe1"
                                              "ch");
    EXPECT_EQ(detectFolderTagInfo(metadata, path), purple) << "the label alone still reads back";
}

namespace {

// Sets or clears the folder's immutable flag (chattr +i); false where its file system has none.
bool setImmutable(const FilePath& folder, bool immutable) {
    const int fd = ::open(folder.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    // FS_IOC_SETFLAGS replaces the whole set of flags, so the current ones are read first and only
    // the immutable bit is changed.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // Changing this bit needs the CAP_LINUX_IMMUTABLE capability, so an ordinary user gets
        // false here even where the file system has the flag.
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

// A folder on a read-only mount, or one made immutable, refuses its label (the projects page then says
// so) and keeps the label and tags it had.
TEST_F(LinuxFolderMetadataTest, AFolderThatCannotChangeRefusesItsLabelAndKeepsItsOwn) {
    // Label 2 and its green tag agree, so a write of 5 would have to change both attributes and a
    // write of 0 would have to touch both as well. A half-done write would show in either.
    const FilePath poster = folder(u"Poster"_qs, "2", "Xanh lá (Green),Khách hàng");
    {
        // The inner block ends the life of `mounts` before the attributes are read again through
        // the original path.
        kivo::testing::PrivateMounts mounts;
        const FilePath mounted = dir / "Mounted";
        // A skip leaves the whole test, so without mounts the immutable part below does not run
        // either.
        if (const std::optional<std::string> refused = mounts.bind(poster, mounted)) {
            GTEST_SKIP() << "needs a bind mount: " << *refused;
        }
        if (const std::optional<std::string> refused = mounts.setReadOnly(mounted, true)) {
            GTEST_SKIP() << "needs a read-only mount: " << *refused;
        }
        EXPECT_FALSE(metadata.writeLabel(mounted, 5)) << "a read-only mount";
        EXPECT_FALSE(metadata.writeLabel(mounted, 0)) << "a read-only mount";
    }
    EXPECT_EQ(attribute(poster, labelAttribute), "2");
    EXPECT_EQ(attribute(poster, tagsAttribute), "Xanh lá (Green),Khách hàng");

    if (!setImmutable(poster, true)) {
        GTEST_SKIP() << "the temporary folder's file system has no immutable flag, or it may not be set here";
    }
    // The answer is kept and the flag cleared before anything is checked: a folder left immutable
    // could not be deleted with the temporary folder.
    const bool refused = !metadata.writeLabel(poster, 5);
    setImmutable(poster, false);
    EXPECT_TRUE(refused) << "an immutable folder";
    EXPECT_EQ(attribute(poster, labelAttribute), "2");
    EXPECT_EQ(attribute(poster, tagsAttribute), "Xanh lá (Green),Khách hàng");
}

// A crash while a folder's picture was being saved leaves its hidden temporary file in the data
// folder; the next start takes it, and only it.
TEST(LinuxFolderIcons, APictureCutShortByACrashGoesAtTheNextStart) {
    // No fixture here, as pictures are files in the data folder and the test needs no user
    // attributes.
    TempDir dir;
    const FilePath data = dir / "Data";
    LinuxFolderMetadata metadata{[data] { return data; }};
    makeFolder(dir / "Poster");
    // Ended right after the picture's temporary file was made, before a byte of it was written.
    ASSERT_TRUE(kivo::testing::crashesAt(sys::Call::open, 1,
                                         [&] { metadata.setCustomIcon(dir / "Poster", QByteArray("PNG")); }));
    // The process that was saving has ended, but what it made on disk remains for this one to see.
    const QStringList left = listFolder(data / "FolderIcons");
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(u'.') && left[0].contains(QStringLiteral(".png.tmp-"))) << left[0].toStdString();
    EXPECT_EQ(QFileInfo((data / "FolderIcons" / left[0]).path()).size(), 0);

    // Two files that must survive: a finished picture without the temporary mark, and a hidden
    // file whose name has ".tmp-" but no UUID after it. Neither the leading dot nor the mark alone
    // is enough to have a file removed.
    writeFile(data / "FolderIcons/0123-4567.png", "a picture in use");
    writeFile(data / "FolderIcons/.notes.tmp-not-a-uuid", "not ours");
    metadata.removeInterruptedPictures();
    EXPECT_EQ(listFolder(data / "FolderIcons"), QStringList({".notes.tmp-not-a-uuid", "0123-4567.png"}));

    // Finding the data folder may itself fail. The cleanup must keep that to itself, as an
    // exception that got out would fail this test.
    LinuxFolderMetadata([]() -> FilePath { throw std::runtime_error("no data folder"); }).removeInterruptedPictures();
}

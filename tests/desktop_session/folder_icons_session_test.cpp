// The folder icons against the desktop's real GIO metadata service. CTest runs this program twice:
// on a private session bus that starts the service itself (in_private_session_bus), and with the
// session bus address pointing at nothing, as on a desktop without the service. Each suite checks that
// it runs where it belongs and skips otherwise; CTest counts a skip as a failure.

#include "core/appearance/folder_colors.h"
#include "platform/folder_metadata/linux_folder_metadata.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <gio/gio.h>

#include <QImage>

#include <sys/stat.h>

#include <ctime>
#include <memory>

using namespace kivo;
using kivo::testing::grantFor;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::setModificationTime;
using kivo::testing::TempDir;
using ThumbnailReader::decodeForDrawing;

namespace {

// The folder's custom-icon attribute as a file manager reads it; none when it is not set.
std::optional<QString> customIcon(const FilePath& folder) {
    // g_file_new_for_path always returns an object, while the query below may return null; both
    // are owned here, so the info is released only when there is one and the file in every case.
    GFile* file = g_file_new_for_path(folder.nativeBytes().c_str());
    // No GError is asked for: a failed query gives a null info and ends as none, just like an
    // attribute that was never set. NOFOLLOW makes a link describe itself rather than its target.
    GFileInfo* info =
        g_file_query_info(file, "metadata::custom-icon", G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
    std::optional<QString> value;
    if (info && g_file_info_has_attribute(info, "metadata::custom-icon")) {
        // The string belongs to the info object, so it is copied into a QString before the unref
        // below.
        value = QString::fromUtf8(g_file_info_get_attribute_string(info, "metadata::custom-icon"));
    }
    if (info) g_object_unref(info);
    g_object_unref(file);
    return value;
}

// The permission bits with setuid, setgid and sticky kept (mask 07777), so a comparison with 0700
// also fails on an unexpected special bit. lstat describes a link itself, not what it points to.
mode_t permissions(const FilePath& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.nativeBytes().c_str(), &info), 0) << path.path().toStdString();
    return info.st_mode & 07777;
}

double modificationTime(const FilePath& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.nativeBytes().c_str(), &info), 0) << path.path().toStdString();
    // Seconds and nanoseconds joined in one double; at present-day values that still resolves well
    // under a millisecond, far finer than the 60 seconds allowed below.
    return double(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec * 1e-9;
}

// The members build on one another in the order they are declared: `dir` first, then the paths
// under it, then the grants and the metadata. Moving one above what it uses would read an
// unconstructed object.
class FolderIconsTest : public ::testing::Test {
protected:
    TempDir dir;
    FilePath data = dir / "Data";
    FilePath icons = data / "FolderIcons";
    FilePath home = dir / "Projects";
    FilePath poster = home / "Poster";
    FilePath flyer = home / "Flyer";
    std::vector<FolderGrant> grants{grantFor(home, FolderGrant::Role::projectHome)};
    // The lambda holds its own copy of the path, so it does not depend on the fixture's `data`
    // member.
    LinuxFolderMetadata metadata{[data = data] { return data; }};

    // Only the two project folders are made. The picture folder is left to the code under test, so
    // the permissions checked on it are the ones that code gave it.
    void SetUp() override {
        makeFolder(poster);
        makeFolder(flyer);
    }

    // Whether the icon was set.
    bool apply(const FilePath& folder, const QString& color) {
        // Only the icon's part of the result is returned; the label and the date are read back
        // from the folder by the test without a session bus.
        return FolderStyling::applyToFileManager(metadata, decodeForDrawing, folder, color, u"star.fill"_qs,
                                                 std::nullopt, false, true, grants)
            .icon;
    }

    // The picture the attribute names, which must lie in our icon folder.
    FilePath pictureOf(const FilePath& folder) {
        const auto uri = customIcon(folder);
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function returning void.
        // The value_or fallbacks let the helper go on after a failure without reading an empty
        // optional.
        EXPECT_TRUE(uri) << folder.path().toStdString();
        const auto picture = FilePath::fromFileUrl(uri.value_or(QString()));
        EXPECT_TRUE(picture && picture->parent() == icons) << uri.value_or(QString()).toStdString();
        return picture.value_or(FilePath());
    }
};

class WithMetadataService : public FolderIconsTest {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("KIVO_PRIVATE_SESSION_BUS")) {
            // Skipping in SetUp also keeps the test body from running, so it comes before the base
            // class makes any folders.
            GTEST_SKIP() << "runs only on the private session bus of tests/support/in_private_session_bus";
        }
        FolderIconsTest::SetUp();
    }
};

class WithoutSessionBus : public FolderIconsTest {
protected:
    void SetUp() override {
        // The whole address must match, so a desktop's real bus, or no address set at all, leads
        // to a skip.
        if (qgetenv("DBUS_SESSION_BUS_ADDRESS") != "unix:path=/nonexistent") {
            GTEST_SKIP() << "runs only with DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent";
        }
        FolderIconsTest::SetUp();
    }
};

} // namespace

TEST_F(WithMetadataService, TheIconIsAPictureInTheDataFolderNamedInTheFoldersMetadata) {
    EXPECT_TRUE(metadata.customIconsSupported(poster));

    ASSERT_TRUE(apply(poster, u"mint"_qs));
    const FilePath first = pictureOf(poster);
    EXPECT_EQ(QImage(first.path()).size(), QSize(512, 512));
    EXPECT_EQ(permissions(icons), 0700u);
    EXPECT_EQ(permissions(first), 0600u);
    // Exactly one name: a leftover temporary file beside the picture would fail here too.
    EXPECT_EQ(listFolder(icons), QStringList{first.name()});
    EXPECT_EQ(listFolder(poster), QStringList()) << "nothing is written into the user's folder";

    ASSERT_TRUE(apply(poster, u"pink"_qs));
    const FilePath second = pictureOf(poster);
    EXPECT_NE(second, first) << "a new design has a new address";
    EXPECT_EQ(listFolder(icons), QStringList{second.name()}) << "the older picture is gone";

    // The picture's name must follow from the design and the folder; one drawn from a clock or a
    // counter would differ on this second run.
    ASSERT_TRUE(apply(poster, u"pink"_qs));
    EXPECT_EQ(pictureOf(poster), second) << "the same design again";
    EXPECT_EQ(listFolder(icons), QStringList{second.name()});

    // A second folder gets its own picture first, so the reset below has something it must leave
    // alone.
    ASSERT_TRUE(apply(flyer, u"violet"_qs));
    const FilePath flyers = pictureOf(flyer);
    ASSERT_TRUE(FolderStyling::resetIcon(metadata, poster, true, grants).icon);
    EXPECT_EQ(customIcon(poster), std::nullopt);
    EXPECT_EQ(listFolder(icons), QStringList{flyers.name()}) << "only the reset folder's pictures go";
    EXPECT_EQ(pictureOf(flyer), flyers);
}

TEST_F(WithoutSessionBus, NoIconIsSetButTheLabelAndTheDateAre) {
    // A date far in the past, so that a modification time within 60 seconds of now can only come
    // from the call to apply.
    setModificationTime(poster, 1'000'000'000);
    EXPECT_FALSE(metadata.customIconsSupported(poster));

    EXPECT_FALSE(apply(poster, u"mint"_qs));
    EXPECT_EQ(customIcon(poster), std::nullopt);
    EXPECT_EQ(listFolder(icons), QStringList()) << "the picture just written is removed again";
    EXPECT_NEAR(modificationTime(poster), double(std::time(nullptr)), 60) << "the date is now";
    const auto label = metadata.readLabelAndTags(poster);
    // An unreadable label is reported without ending the test, so the reset below is still
    // checked.
    if (label) {
        EXPECT_EQ(label->label, FolderColors::closestLabelNumber(u"mint"_qs));
    } else {
        ADD_FAILURE() << "the label could not be read back; does the file system keep user attributes?";
    }

    EXPECT_FALSE(FolderStyling::resetIcon(metadata, poster, false, grants).icon);
}

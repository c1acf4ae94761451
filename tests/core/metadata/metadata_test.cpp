/*
 * Checks what Metadata reads about a single path: the identity that tells one version of a file
 * from another, and the record built around it. Expected values come from separate lstat and statx
 * calls on the same file. Anything but a regular file is refused with one shared message, while
 * failures of the system keep their own reason.
 */
#include "core/base/system_error_texts.h"
#include "core/metadata/metadata.h"

#include "core/base/errors.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace kivo;
using kivo::testing::TempDir;

namespace {

// Ends in the bare name, not the whole path.
QString refusal(const QString& name) {
    return QStringLiteral("Không còn là tệp thông thường (đã mất, là liên kết tượng trưng hoặc thư mục): ") + name;
}

// Turns the outcome of a call into text. A call that throws nothing gives a marker that matches no
// expected message, so a missing error fails the comparison instead of slipping through.
template <class Call>
QString errorOf(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST(MetadataIdentity, ReadsTheFileItselfWithSubSecondModificationTime) {
    TempDir dir;
    const FilePath file = dir / "a.png";
    kivo::testing::writeFile(file, "12345");
    // A quarter of a second is exact in binary, so the time can be compared for equality without
    // rounding.
    kivo::testing::setModificationTime(file, 1700000000.25);

    struct stat info {};
    ASSERT_EQ(::lstat(file.nativeBytes().c_str(), &info), 0);
    const FileIdentity identity = Metadata::identity(file);
    EXPECT_EQ(identity.inode, info.st_ino);
    EXPECT_EQ(identity.size, 5u);
    EXPECT_EQ(identity.modified, Instant::fromUnixSeconds(1700000000.25));
    EXPECT_NE(identity.device, 0u);
    EXPECT_EQ(Metadata::identity(file), identity) << "a second read of an unchanged file is the same version";
}

TEST(MetadataIdentity, RefusesLinksAndFoldersByNameAndPassesSystemErrorsThrough) {
    TempDir dir;
    kivo::testing::writeFile(dir / "real.txt", "x");
    kivo::testing::makeFolder(dir / "folder");
    kivo::testing::makeSymlink((dir / "real.txt").path(), dir / "to-file");
    kivo::testing::makeSymlink((dir / "folder").path(), dir / "to-folder");
    // The link itself exists, so it must be refused as a link and not reported as ENOENT, which
    // following it would give.
    kivo::testing::makeSymlink((dir / "nowhere").path(), dir / "dangling");
    ASSERT_EQ(::mkfifo((dir / "pipe").nativeBytes().c_str(), 0600), 0);

    for (const char* name : {"to-file", "to-folder", "dangling", "folder", "pipe"}) {
        EXPECT_EQ(errorOf([&] { Metadata::identity(dir / name); }), refusal(name)) << name;
        EXPECT_EQ(errorOf([&] { Metadata::record(dir / name, dir.path()); }), refusal(name)) << name;
    }
    EXPECT_EQ(errorOf([&] { Metadata::identity(dir / "missing.txt"); }), SystemErrorTexts::reason(ENOENT));
    EXPECT_EQ(errorOf([&] { Metadata::record(dir / "missing.txt", dir.path()); }), SystemErrorTexts::reason(ENOENT));
    // The path runs through a regular file, so the lookup fails with ENOTDIR before there is
    // anything to refuse.
    EXPECT_EQ(errorOf([&] { Metadata::identity(dir / "real.txt/inner"); }), SystemErrorTexts::reason(ENOTDIR));
}

TEST(MetadataRecord, FillsTheRecordWithTheGivenSourceAndAnExtensionContentType) {
    TempDir dir;
    struct Case {
        const char* name;
        std::optional<QString> contentType;
    };
    // Letter case does not matter, as "PHOTO.JPG" shows. No extension, an unknown one and an empty
    // one after a final dot all leave the type unset.
    const Case cases[] = {
        {"photo.png", "image/png"},
        {"PHOTO.JPG", "image/jpeg"},
        {"layout.psd", "image/vnd.adobe.photoshop"},
        {"brief.pdf", "application/pdf"},
        {"archive.tar.gz", "application/gzip"}, // the last extension alone decides
        {"notes", std::nullopt},
        {"odd.zzqx", std::nullopt},
        {"trailing.", std::nullopt},
    };
    const FilePath source = dir / "watched";
    for (const Case& c : cases) {
        const FilePath file = source.appending(c.name);
        // A PNG signature in a ".pdf" file must not change its type: contents are never read.
        kivo::testing::writeFile(file, "\x89PNG\r\n\x1a\n");
        const FileRecord record = Metadata::record(file, source);
        EXPECT_EQ(record.url, file);
        EXPECT_EQ(record.sourceFolder, source);
        EXPECT_EQ(record.identity, Metadata::identity(file));
        EXPECT_EQ(record.contentType, c.contentType) << c.name;
    }
}

TEST(MetadataRecord, CreationTimeIsTheBirthTimeWhenTheFileSystemRecordsOne) {
    TempDir dir;
    const FilePath file = dir / "a.txt";
    kivo::testing::writeFile(file);
    struct statx info {};
    ASSERT_EQ(::statx(AT_FDCWD, file.nativeBytes().c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info), 0);
    const FileRecord record = Metadata::record(file, dir.path());
    // statx can succeed without supplying a birth time; the mask says whether the field was
    // filled. When it was not, the record must leave the creation time empty.
    if (info.stx_mask & STATX_BTIME) {
        ASSERT_TRUE(record.created);
        EXPECT_EQ(*record.created, Instant::fromTimespec({info.stx_btime.tv_sec, info.stx_btime.tv_nsec}));
    } else {
        EXPECT_FALSE(record.created);
    }
}

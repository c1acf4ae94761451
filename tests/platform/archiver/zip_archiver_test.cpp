/*
 * Packs real project folders with ZipArchiver and reads the archive back, both through its central
 * directory and through a separate test of the whole ZIP. The checks cover names, the UTF-8 mark,
 * the compression method, the end of the file and the reason given when a run fails. Two pieces of
 * state reach beyond a single call, the process's locale and the simulated system call failures,
 * and each has to be put back before other work relies on it.
 */
#include "platform/archiver/zip_archiver.h"

#include "core/base/sys_calls.h"
#include "core/base/system_error_texts.h"
#include "support/temp_dir.h"
#include "zip_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::makeFolder;
using kivo::testing::readFile;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

// The process's locale set to `name` for one test, as a service manager may start the program.
class ScopedLocale {
public:
    // Called with null, setlocale only reports the current locale. Its answer may be overwritten
    // by the next call, so it is copied into a string before the locale is changed.
    explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        std::setlocale(LC_ALL, name);
    }
    // The locale belongs to the whole process, so it is restored even when a failed ASSERT leaves
    // the test early.
    ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

QStringList names(const FilePath& archive) {
    QStringList result;
    for (const auto& entry : kivo::testing::centralDirectory(readFile(archive)))
        result << QString::fromUtf8(entry.name);
    // Sorted, so that the expected lists do not depend on the order in which the archiver walks
    // the folder. The order is by character code, which puts "Trống" before "Ảnh".
    result.sort();
    return result;
}

} // namespace

TEST(ZipArchiver, ProjectNamesAreTakenLiterallyAndMarkedUtf8UnderACLocale) {
    TempDir dir;
    // Set before any archive is made; in this locale the C library's conversions cannot be relied
    // on for Vietnamese names.
    const ScopedLocale c("C");
    for (const QString name : {"@proj", "-x", "--help", "line\nbreak", "Dự án Tết"}) {
        const FilePath project = dir / "Projects" / name;
        writeFile(project / "Brief.txt", "brief");
        writeFile(project / "Ảnh/bìa.png", "png");
        // An empty folder has no file whose path would imply it, so it must have an entry of its
        // own.
        makeFolder(project / "Trống");
        const FilePath out = dir / ("Out/" + QString::number(qHash(name)) + ".zip");
        makeFolder(out.parent());
        const ArchiverRun run = ZipArchiver().archive(project, out);
        EXPECT_EQ(run.exitStatus, 0) << name.toStdString() << ": " << run.standardError.toStdString();
        EXPECT_EQ(names(out), QStringList({name + "/", name + "/Brief.txt", name + "/Trống/", name + "/Ảnh/",
                                           name + "/Ảnh/bìa.png"}))
            << name.toStdString();
        for (const auto& entry : kivo::testing::centralDirectory(readFile(out))) {
            const bool ascii = std::ranges::all_of(entry.name, [](char byte) { return (byte & 0x80) == 0; });
            // 0x0800 is bit 11 of a ZIP entry's flags and says that the name is UTF-8. Pure ASCII
            // names read the same either way and may go without it.
            EXPECT_TRUE(ascii || entry.flags & 0x0800) << "name not marked UTF-8: " << entry.name.toStdString();
        }
        EXPECT_EQ(kivo::testing::unzipTest(out), 0) << name.toStdString();
    }
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C") << "the program's own locale was changed";
}

TEST(ZipArchiver, FilesOfManyWritesComeBackWholeAndTheArchiveEndsUnpadded) {
    // Each file five times the archiver's write block, one stored and one deflated: together past the
    // point where the archiver first hands what it wrote to the disk.
    TempDir dir;
    const FilePath project = dir / "Dự án";
    QByteArray noise(5 << 20, Qt::Uninitialized);
    quint32 state = 7;
    for (char& byte : noise) {
        // A generator with a fixed start makes the same bytes on each run; the unsigned arithmetic
        // wraps at 32 bits by design. The top byte is taken because the low bits of such a
        // generator repeat quickly. The first state is 7 × 1664525 + 1013904223 = 1025555898,
        // which gives the byte 61.
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    QByteArray text;
    while (text.size() < (5 << 20)) text += "dòng " + QByteArray::number(text.size() % 977) + " của kịch bản\n";
    // The suffix decides: .mov is stored as it is and .txt is deflated, so both ways of writing go
    // through many blocks.
    writeFile(project / "reel.mov", noise);
    writeFile(project / "script.txt", text);
    const FilePath out = dir / "out.zip";
    ASSERT_EQ(ZipArchiver().archive(project, out).exitStatus, 0);
    EXPECT_EQ(kivo::testing::unzipTest(out), 0) << "every entry's bytes match their CRC";
    const QByteArray zip = readFile(out);
    // The end record is 22 bytes long when the archive has no comment, so its signature must start
    // 22 bytes before the end. Padding the last block with zeros would move it further forward.
    EXPECT_EQ(zip.lastIndexOf(QByteArray("PK\x05\x06", 4)), zip.size() - 22)
        << "the end of the central directory is the end of the file: the last block is not padded";
    EXPECT_EQ(names(out), QStringList({"Dự án/", "Dự án/reel.mov", "Dự án/script.txt"}));
}

TEST(ZipArchiver, MediaAndArchivesAreStoredAndEverythingElseDeflated) {
    struct Case {
        const char* name;
        bool stored;
    };
    // Letter case does not matter, and only the last suffix counts: photo.jpg.txt is deflated, as
    // are a bare "jpg" with no dot and a file inside a folder called folder.png.
    const Case cases[] = {
        {"photo.jpg", true},    {"PHOTO2.JPG", true},     {"scan.Jpeg", true},
        {"icon.png", true},     {"IMG_1.HEIC", true},     {"web.webp", true},
        {"anim.gif", true},     {"clip.mp4", true},       {"clip.MOV", true},
        {"voice.m4a", true},    {"song.mp3", true},       {"old.zip", true},
        {"old.RAR", true},      {"old.7z", true},         {"notes.txt", false},
        {"layout.psd", false},  {"photo.jpg.txt", false}, {"jpg", false},
        {"archive.tar", false}, {"clip.mp4.part", false}, {"folder.png/inside", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZipArchiver::storesUncompressed(c.name), c.stored) << c.name;
    }

    // In the archive: the method each entry was written with, and the bytes back unchanged.
    TempDir dir;
    const FilePath project = dir / "Dự án";
    QByteArray text;
    // The same text goes into every file, so a difference in method can only come from the name.
    for (int i = 0; i < 2000; ++i) text += "dòng chữ lặp lại " + QByteArray::number(i % 7) + "\n";
    for (const Case& c : cases) {
        // The one name with a slash is tested through the function alone and is not written to
        // disk.
        if (!QByteArray(c.name).contains('/')) writeFile(project / c.name, text);
    }
    const FilePath out = dir / "out.zip";
    ASSERT_EQ(ZipArchiver().archive(project, out).exitStatus, 0);
    EXPECT_EQ(kivo::testing::unzipTest(out), 0);
    int files = 0;
    for (const auto& entry : kivo::testing::centralDirectory(readFile(out))) {
        // Folders have entries ending in a slash and no contents to compress, so they are left out
        // of the count.
        if (entry.name.endsWith('/')) continue;
        ++files;
        const QByteArray base = entry.name.mid(entry.name.lastIndexOf('/') + 1);
        // In a ZIP, method 0 is stored and method 8 is deflated.
        EXPECT_EQ(entry.method, ZipArchiver::storesUncompressed(base) ? 0 : 8) << base.toStdString();
    }
    // All 21 cases but the one with a slash, so 20. Without this count an empty listing would pass
    // the loop above.
    EXPECT_EQ(files, int(std::size(cases)) - 1);
}

TEST(ZipArchiver, AFailedRunGivesTheSystemsReasonNeverLibarchivesText) {
    TempDir dir;
    writeFile(dir / "Project/Brief.txt", "brief");
    // Stored, so that the archive is written in several of the archiver's 1 MiB blocks.
    writeFile(dir / "Project/Cover.png", QByteArray(3'200'000, 'x'));
    const ArchiverRun run = ZipArchiver().archive(dir / "Project", dir / "missing folder/out.zip");
    EXPECT_NE(run.exitStatus, 0);
    ASSERT_TRUE(run.failure);
    // The project is readable and only the output's folder is missing, so the reason is about the
    // output; the archiver must not create that folder itself.
    EXPECT_EQ(run.failure->code(), ENOENT);
    EXPECT_TRUE(run.standardError.isEmpty());
    EXPECT_FALSE(exists(dir / "missing folder"));

    const ArchiverRun gone = ZipArchiver().archive(dir / "No project", dir / "out.zip");
    EXPECT_NE(gone.exitStatus, 0);
    ASSERT_TRUE(gone.failure);
    // A missing project is named in front of the reason, whereas a full disk below gives the
    // reason alone.
    EXPECT_EQ(gone.failure->description(), "No project: " + SystemErrorTexts::reason(ENOENT));

    // A disk that fills at any block of the archive, or only when it is flushed, says so.
    for (const auto& [call, nth] :
         {std::pair{sys::Call::write, 1}, std::pair{sys::Call::write, 3}, std::pair{sys::Call::fsync, 1}}) {
        // Each case has its own file name, so the check that the file exists cannot be met by an
        // archive from an earlier round.
        const FilePath out = dir / ("full " + QString::number(int(call)) + "-" + QString::number(nth) + ".zip");
        // A third write does take place: 3,200,000 stored bytes fill three blocks of 1,048,576 and
        // leave a remainder.
        sys::testing::failFrom(call, nth, ENOSPC);
        const ArchiverRun full = ZipArchiver().archive(dir / "Project", out);
        // Reset straight after the run, before any check, since a failed ASSERT would leave the
        // test with the simulated failure still in force for later ones.
        sys::testing::reset();
        EXPECT_NE(full.exitStatus, 0);
        ASSERT_TRUE(full.failure) << full.standardError.toStdString();
        EXPECT_EQ(full.failure->description(), SystemErrorTexts::reason(ENOSPC));
        EXPECT_TRUE(exists(out)) << "what it wrote is left for the engine to judge";
    }
}

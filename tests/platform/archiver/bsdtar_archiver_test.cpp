/*
 * Runs BsdtarArchiver against the real bsdtar and against small shell scripts in its place, to pin
 * down what the tool is given and how its end is reported. A script leaves what it saw in files of
 * the test's temporary folder, which are read once archive has returned. A tool that runs and
 * fails gives an ArchiverRun with its exit status and the start of its error output; one that
 * cannot be started throws instead.
 */
#include "platform/archiver/bsdtar_archiver.h"

#include "support/temp_dir.h"
#include "support/thrown_text.h"
#include "zip_listing.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::TempDir;
using kivo::testing::exists;
using kivo::testing::makeFolder;
using kivo::testing::readFile;
using kivo::testing::thrownText;
using kivo::testing::writeFile;

namespace {

class BsdtarArchiverTest : public ::testing::Test {
protected:
    TempDir dir;

    // An executable shell script standing in for the tool.
    FilePath script(const QString& name, const QByteArray& body) {
        const FilePath path = dir / name;
        writeFile(path, "#!/bin/sh\n" + body);
        // Without the owner's execute bit the script could not be started, and the test would see
        // a throw and not a run.
        QFile(path.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

} // namespace

TEST_F(BsdtarArchiverTest, TheToolGetsItsArgumentsTheNameOnItsInputAndAUtf8Locale) {
    // The path is put between single quotes in the script, so it must not hold a single quote
    // itself.
    const QByteArray seen = (dir / "seen").nativeBytes().c_str();
    // `cat` ends only when its input is closed, so this run finishes only if the archiver closes
    // the pipe after writing the name.
    const FilePath fake = script("fake", "printf '%s\\n' \"$@\" > '" + seen + ".args'\ncat > '" + seen +
                                             ".stdin'\nprintf '%s' \"$LC_ALL\" > '" + seen + ".locale'\n");
    const FilePath project = dir / "Projects/-x";
    const FilePath out = dir / "Stage/-x-handoff.zip";
    const ArchiverRun run = BsdtarArchiver(fake.path()).archive(project, out);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.standardError.isEmpty());
    EXPECT_EQ(QString::fromUtf8(readFile(dir / "seen.args")).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"-c", "-f", out.path(), "--format", "zip", "-C", (dir / "Projects").path(), "--null", "-T", "-"}));
    // The length of 3 keeps the closing zero byte, which --null makes the separator; that lets a
    // name hold a line break.
    EXPECT_EQ(readFile(dir / "seen.stdin"), QByteArray("-x\0", 3));
    EXPECT_EQ(readFile(dir / "seen.locale"), "C.UTF-8");
}

TEST_F(BsdtarArchiverTest, ProjectNamesAreTakenLiterally) {
    // A ZIP named like the "@" project minus its "@": read as an argument, bsdtar would copy its entries.
    makeFolder(dir / "Projects");
    // If the decoy's entry were ever copied, secret.txt would show up in the exact list of names
    // compared below.
    writeFile(dir / "Decoy/secret.txt", "not the project");
    QProcess maker;
    maker.start("/usr/bin/bsdtar", {"-c", "-f", (dir / "Projects/proj").path(), "--format", "zip", "-C",
                                    (dir / "Decoy").path(), "secret.txt"});
    ASSERT_TRUE(maker.waitForFinished(-1) && maker.exitCode() == 0);

    for (const QString name : {"@proj", "-x", "--help", "line\nbreak", "Dự án Tết"}) {
        const FilePath project = dir / "Projects" / name;
        writeFile(project / "Brief.txt", "brief");
        // Named by a hash, so that the line break or leading dash in a project name does not get
        // into the output path as well.
        const FilePath out = dir / ("Out/" + QString::number(qHash(name)) + ".zip");
        makeFolder(out.parent());
        const ArchiverRun run = BsdtarArchiver().archive(project, out);
        EXPECT_EQ(run.exitStatus, 0) << name.toStdString() << ": " << run.standardError.toStdString();
        QStringList names;
        for (const auto& entry : kivo::testing::centralDirectory(readFile(out))) names << QString::fromUtf8(entry.name);
        EXPECT_EQ(names, QStringList({name + "/", name + "/Brief.txt"})) << name.toStdString();
    }
}

TEST_F(BsdtarArchiverTest, StandardErrorIsReadToItsEndAndOnlyItsBeginningKept) {
    // 200 KiB is more than a pipe usually holds (64 KiB on Linux), so a reader that stopped after
    // the first 2048 bytes would leave the tool stuck in its write or failing it.
    for (const int size : {5'000, 200 * 1024}) {
        QByteArray noise(size, 'e');
        // A changing letter every 97 bytes ('a' at 0, 't' at 97, since 97 % 26 = 19) tells the
        // beginning from a later stretch of the same length.
        for (int i = 0; i < size; i += 97) noise[i] = char('a' + i % 26);
        writeFile(dir / "noise", noise);
        const FilePath noisy = script("noisy", "cat '" + QByteArray((dir / "noise").nativeBytes().c_str()) +
                                                   "' >&2\nexit 1\n");
        const ArchiverRun run = BsdtarArchiver(noisy.path()).archive(dir / "Projects/A", dir / "a-handoff.zip");
        EXPECT_EQ(run.exitStatus, 1) << size;
        EXPECT_EQ(run.standardError, noise.left(2048)) << size;
    }
}

TEST_F(BsdtarArchiverTest, AToolThatCannotBeStartedThrows) {
    // Said in the interface's words, with the project being packed and the tool that would not start.
    EXPECT_EQ(thrownText([&] {
                  BsdtarArchiver((dir / "missing").path()).archive(dir / "Projects/A", dir / "a-handoff.zip");
              }),
              QString::fromUtf8("A: Không chạy được công cụ nén ZIP missing"));
    // The file exists but was never made executable, a different way of failing to start than a
    // missing file.
    writeFile(dir / "not executable", "#!/bin/sh\n");
    EXPECT_ANY_THROW(BsdtarArchiver((dir / "not executable").path()).archive(dir / "Projects/A", dir / "a-handoff.zip"));
    EXPECT_FALSE(exists(dir / "a-handoff.zip"));
}

TEST_F(BsdtarArchiverTest, AToolThatNeverReadsItsInputIsJustAFailedRun) {
    // The name is written into a pipe whose reader may already be gone: that must not end this program.
    const FilePath deaf = script("deaf", "exec 0<&-\nexit 4\n");
    // Whether the script closes its input before or after the name is written is a matter of
    // timing, so twenty runs give both orders a chance. Writing to a pipe without a reader raises
    // SIGPIPE, which by default ends the process.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(BsdtarArchiver(deaf.path()).archive(dir / "Projects/A", dir / "a-handoff.zip").exitStatus, 4);
    }
}

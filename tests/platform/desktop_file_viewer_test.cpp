#include "platform/file_viewer/desktop_file_viewer.h"
#include "scoped_environment.h"
#include "support/temp_dir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

// A desktop of its own: one application, a script that writes down the path it was handed, set as
// the default for text files through the user's own association list.
class DesktopFileViewerTest : public ::testing::Test {
protected:
    TempDir dir;
    FilePath received = dir / "received";
    ScopedEnvironment data{"XDG_DATA_HOME", (dir / "data").path().toUtf8()};
    ScopedEnvironment config{"XDG_CONFIG_HOME", (dir / "config").path().toUtf8()};
    DesktopFileViewer viewer;

    void SetUp() override {
        const FilePath script = dir / "opener.sh";
        const QByteArray target = received.path().toUtf8();
        writeFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + target + ".part' && mv '" + target + ".part' '" +
                              target + "'\n");
        QFile::setPermissions(script.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(dir / "data/applications/kivo-test-opener.desktop",
                  "[Desktop Entry]\nType=Application\nName=Kivo test opener\nExec=\"" + script.path().toUtf8() +
                      "\" %f\nMimeType=text/plain;\nNoDisplay=true\n");
        writeFile(dir / "config/mimeapps.list", "[Default Applications]\ntext/plain=kivo-test-opener.desktop\n");
    }

    // What the application was handed; it runs on after the launcher has returned.
    QByteArray handedOver() const {
        const QDeadlineTimer deadline(20'000);
        while (!exists(received) && !deadline.hasExpired()) {
            QThread::msleep(20);
        }
        return exists(received) ? readFile(received) : QByteArray();
    }
};

} // namespace

TEST_F(DesktopFileViewerTest, ATextFileReachesItsApplicationUnderItsOwnName) {
    for (const QString& name : {QStringLiteral(u"Bản nháp cuối.txt"), QStringLiteral(u"Ghi chú #2 (50% xong).txt")}) {
        const FilePath file = dir / ("docs/" + name);
        writeFile(file, "plain text\n");
        EXPECT_TRUE(viewer.open(file)) << name.toStdString();
        EXPECT_EQ(handedOver(), file.path().toUtf8()) << name.toStdString();
        QFile::remove(received.path());
    }
}

TEST_F(DesktopFileViewerTest, AFileNoApplicationHandlesIsNotOpened) {
    const FilePath file = dir / "docs/blob.kivoblob";
    writeFile(file, QByteArray("\x00\x01\x02\x03 binary", 11));
    EXPECT_FALSE(viewer.open(file));
    EXPECT_FALSE(viewer.open(dir / "docs/missing.txt"));
    EXPECT_FALSE(exists(received));
}

TEST(DesktopFileViewerCommands, FoldersAndItemsTravelAsOneListArgumentEach) {
    const FilePath folder = FilePath::absolute(QStringLiteral(u"/home/an/Dự án, mới/$(rm -rf ~)"));
    const DesktopFileViewer::Command shown = DesktopFileViewer::showFolderCommand(folder);
    EXPECT_EQ(shown.program, QStringLiteral("dbus-send"));
    ASSERT_EQ(shown.arguments.size(), 9);
    // The call waits for the file manager's answer, so that a bus without one is noticed.
    EXPECT_TRUE(shown.arguments.contains(QStringLiteral("--print-reply=literal")));
    EXPECT_EQ(shown.arguments[6], QStringLiteral("org.freedesktop.FileManager1.ShowFolders"));
    // The comma would split the bus tool's array; nothing of the path reaches a shell.
    EXPECT_EQ(shown.arguments[7],
              QStringLiteral("array:string:") + folder.fileUrl().replace(u',', QStringLiteral("%2C")));
    EXPECT_FALSE(shown.arguments[7].contains(u','));
    EXPECT_EQ(DesktopFileViewer::showItemCommand(folder).arguments[6],
              QStringLiteral("org.freedesktop.FileManager1.ShowItems"));
    EXPECT_EQ(DesktopFileViewer::openFolderCommand(folder).program, QStringLiteral("xdg-open"));
    EXPECT_EQ(DesktopFileViewer::openFolderCommand(folder).arguments, QStringList{folder.path()});
}

namespace {

// A desktop whose bus tool and opener are scripts of the test's own, the only programs on the PATH:
// each writes down its arguments and ends with the exit status it was given; a status below 0 leaves
// the program out.
class FallbackDesktop {
public:
    FallbackDesktop(int busStatus, int openerStatus) {
        install("dbus-send", busStatus);
        install("xdg-open", openerStatus);
    }
    // The arguments the program got, one a line; empty when it never ran.
    QByteArray arguments(const char* program) const {
        const FilePath file = dir / (QString::fromLatin1(program) + ".args");
        return exists(file) ? readFile(file) : QByteArray();
    }

    TempDir dir;
    ScopedEnvironment path{"PATH", (dir / "bin").path().toUtf8()};

private:
    void install(const char* program, int status) {
        if (status < 0) return;
        const FilePath script = dir / ("bin/" + QString::fromLatin1(program));
        writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                              (dir / (QString::fromLatin1(program) + ".args")).path().toUtf8() + "'\nexit " +
                              QByteArray::number(status) + "\n");
        QFile::setPermissions(script.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

} // namespace

// Without a file manager on the bus the folder is still shown, by the desktop's opener; only when
// that fails too is the caller told.
TEST(DesktopFileViewerFallback, TheOpenerStandsInForAMissingFileManager) {
    struct Case {
        const char* name;
        int bus;
        int opener;
        bool shown;
        bool opened;
    };
    for (const Case& c :
         {Case{"a file manager answers", 0, 0, true, false}, Case{"no file manager on the bus", 1, 0, true, true},
          Case{"no bus tool", -1, 0, true, true}, Case{"the opener has no handler", 1, 3, false, true},
          Case{"nothing at all", -1, -1, false, false}}) {
        for (const bool revealing : {false, true}) {
            FallbackDesktop desktop(c.bus, c.opener);
            const FilePath folder = desktop.dir / QStringLiteral(u"Dự án, mới");
            const FilePath item = folder / QStringLiteral("poster.png");
            DesktopFileViewer viewer;
            const bool shown = revealing ? viewer.reveal(item) : viewer.showFolder(folder);
            const std::string name = std::string(c.name) + (revealing ? ", revealing an item" : ", showing a folder");
            EXPECT_EQ(shown, c.shown) << name;
            EXPECT_EQ(desktop.arguments("xdg-open"), c.opened ? folder.path().toUtf8() + "\n" : QByteArray()) << name;
            if (c.bus >= 0) {
                EXPECT_TRUE(desktop.arguments("dbus-send").contains(revealing ? "ShowItems" : "ShowFolders")) << name;
            }
        }
    }
}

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
        writeFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + target + ".part' && mv '" + target +
                              ".part' '" + target + "'\n");
        QFile::setPermissions(script.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(dir / "data/applications/kivo-test-opener.desktop",
                  "[Desktop Entry]\nType=Application\nName=Kivo test opener\nExec=\"" +
                      script.path().toUtf8() + "\" %f\nMimeType=text/plain;\nNoDisplay=true\n");
        writeFile(dir / "config/mimeapps.list",
                  "[Default Applications]\ntext/plain=kivo-test-opener.desktop\n");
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
    for (const QString& name :
         {QStringLiteral(u"Bản nháp cuối.txt"), QStringLiteral(u"Ghi chú #2 (50% xong).txt")}) {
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
    ASSERT_EQ(shown.arguments.size(), 7);
    EXPECT_EQ(shown.arguments[4], QStringLiteral("org.freedesktop.FileManager1.ShowFolders"));
    // The comma would split the bus tool's array; nothing of the path reaches a shell.
    EXPECT_EQ(shown.arguments[5], QStringLiteral("array:string:") + folder.fileUrl().replace(u',', QStringLiteral("%2C")));
    EXPECT_FALSE(shown.arguments[5].contains(u','));
    EXPECT_EQ(DesktopFileViewer::showItemCommand(folder).arguments[4],
              QStringLiteral("org.freedesktop.FileManager1.ShowItems"));
}

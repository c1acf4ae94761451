#include "platform/file_viewer/desktop_file_viewer.h"

#include <QProcess>
#include <QStandardPaths>

namespace kivo {

namespace {

// The launcher returns as soon as the application has started; one that hangs longer has failed.
constexpr int launcherPatienceMs = 30'000;

DesktopFileViewer::Command fileManagerCall(const QString& method, const FilePath& path) {
    // The bus tool splits array arguments at commas, so a comma in the path travels escaped.
    QString url = path.fileUrl();
    url.replace(u',', QStringLiteral("%2C"));
    return {QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--type=method_call"),
             QStringLiteral("--dest=org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
             QStringLiteral("org.freedesktop.FileManager1.") + method, QStringLiteral("array:string:") + url,
             QStringLiteral("string:")}};
}

// Runs the bus call, or opens `fallback` with the desktop's default handler when it cannot start.
void showInFileManager(const DesktopFileViewer::Command& command, const FilePath& fallback) noexcept {
    try {
        if (!QStandardPaths::findExecutable(command.program).isEmpty() &&
            QProcess::startDetached(command.program, command.arguments)) {
            return;
        }
        QProcess::startDetached(QStringLiteral("xdg-open"), {fallback.path()});
    } catch (...) {
        // Showing a folder is a courtesy; nothing is lost when it does not happen.
    }
}

} // namespace

DesktopFileViewer::Command DesktopFileViewer::showItemCommand(const FilePath& item) {
    return fileManagerCall(QStringLiteral("ShowItems"), item);
}

DesktopFileViewer::Command DesktopFileViewer::showFolderCommand(const FilePath& folder) {
    return fileManagerCall(QStringLiteral("ShowFolders"), folder);
}

void DesktopFileViewer::reveal(const FilePath& item) noexcept {
    showInFileManager(showItemCommand(item), item.parent());
}

void DesktopFileViewer::showFolder(const FilePath& folder) noexcept {
    showInFileManager(showFolderCommand(folder), folder);
}

bool DesktopFileViewer::open(const FilePath& file) noexcept {
    try {
        QProcess launcher;
        // The application inherits these; pipes of ours would stay open for as long as it runs.
        launcher.setStandardInputFile(QProcess::nullDevice());
        launcher.setStandardOutputFile(QProcess::nullDevice());
        launcher.setStandardErrorFile(QProcess::nullDevice());
        // The file travels as a URL, so no name can pass for an option.
        launcher.start(QStringLiteral("gio"), {QStringLiteral("open"), file.fileUrl()});
        if (!launcher.waitForStarted()) {
            return false;
        }
        if (!launcher.waitForFinished(launcherPatienceMs)) {
            launcher.kill();
            launcher.waitForFinished();
            return false;
        }
        return launcher.exitStatus() == QProcess::NormalExit && launcher.exitCode() == 0;
    } catch (...) {
        return false;
    }
}

} // namespace kivo

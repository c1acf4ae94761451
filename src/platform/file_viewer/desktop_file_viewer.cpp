#include "platform/file_viewer/desktop_file_viewer.h"

#include <QProcess>
#include <QStandardPaths>

namespace kivo {

namespace {

// The launcher returns as soon as the application has started; one that hangs longer has failed.
constexpr int launcherPatienceMs = 30'000;
// A file manager answers the bus at once; the bus tool gives up on a silent one after this.
constexpr int busReplyMs = 5'000;
// The desktop's opener reports a missing handler at once. Where the desktop has no opener of its
// own it runs the file manager in its place, and is still running after this: it has shown the
// folder.
constexpr int openerVerdictMs = 3'000;

DesktopFileViewer::Command fileManagerCall(const QString& method, const FilePath& path) {
    // The bus tool splits array arguments at commas, so a comma in the path travels escaped.
    QString url = path.fileUrl();
    url.replace(u',', QStringLiteral("%2C"));
    // It waits for the answer, so that a bus without a file manager ("ServiceUnknown") is noticed.
    return {QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
             QStringLiteral("--reply-timeout=%1").arg(busReplyMs), QStringLiteral("--type=method_call"),
             QStringLiteral("--dest=org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
             QStringLiteral("org.freedesktop.FileManager1.") + method, QStringLiteral("array:string:") + url,
             QStringLiteral("string:")}};
}

void quiet(QProcess& process) {
    // Whatever is started inherits these; pipes of ours would stay open for as long as it runs.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

// Runs `command` to its end, within `patienceMs`; true when it succeeded.
bool succeeds(const DesktopFileViewer::Command& command, int patienceMs) {
    if (QStandardPaths::findExecutable(command.program).isEmpty()) {
        return false;
    }
    QProcess process;
    quiet(process);
    process.start(command.program, command.arguments);
    if (!process.waitForStarted()) {
        return false;
    }
    if (!process.waitForFinished(patienceMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The desktop's opener on `folder`: true when it opened it, or is still running it in the
// foreground after a moment; it is then left to run and goes away by itself when it ends.
bool openerShows(const FilePath& folder) {
    const DesktopFileViewer::Command command = DesktopFileViewer::openFolderCommand(folder);
    if (QStandardPaths::findExecutable(command.program).isEmpty()) {
        return false;
    }
    auto* opener = new QProcess;
    quiet(*opener);
    opener->start(command.program, command.arguments);
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    if (!opener->waitForFinished(openerVerdictMs)) {
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return true;
    }
    const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    delete opener;
    return opened;
}

// The file manager over the bus, else the desktop's opener on `fallback`.
bool show(const DesktopFileViewer::Command& call, const FilePath& fallback) noexcept {
    try {
        return succeeds(call, busReplyMs + 1'000) || openerShows(fallback);
    } catch (...) {
        return false;
    }
}

} // namespace

DesktopFileViewer::Command DesktopFileViewer::showItemCommand(const FilePath& item) {
    return fileManagerCall(QStringLiteral("ShowItems"), item);
}

DesktopFileViewer::Command DesktopFileViewer::showFolderCommand(const FilePath& folder) {
    return fileManagerCall(QStringLiteral("ShowFolders"), folder);
}

DesktopFileViewer::Command DesktopFileViewer::openFolderCommand(const FilePath& folder) {
    // An absolute path, so that no folder name can pass for an option.
    return {QStringLiteral("xdg-open"), {folder.path()}};
}

bool DesktopFileViewer::reveal(const FilePath& item) noexcept {
    return show(showItemCommand(item), item.parent());
}

bool DesktopFileViewer::showFolder(const FilePath& folder) noexcept {
    return show(showFolderCommand(folder), folder);
}

bool DesktopFileViewer::open(const FilePath& file) noexcept {
    try {
        // The file travels as a URL, so no name can pass for an option.
        return succeeds({QStringLiteral("gio"), {QStringLiteral("open"), file.fileUrl()}}, launcherPatienceMs);
    } catch (...) {
        return false;
    }
}

} // namespace kivo

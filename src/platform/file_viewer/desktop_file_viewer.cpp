#include "platform/file_viewer/desktop_file_viewer.h"

#include <QProcess>
#include <QStandardPaths>

namespace kivo {

DesktopFileViewer::Command DesktopFileViewer::showItemCommand(const FilePath& item) {
    // The bus tool splits array arguments at commas, so a comma in the path travels escaped.
    QString url = item.fileUrl();
    url.replace(u',', QStringLiteral("%2C"));
    return Command{QStringLiteral("dbus-send"),
                   {QStringLiteral("--session"), QStringLiteral("--type=method_call"),
                    QStringLiteral("--dest=org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                    QStringLiteral("org.freedesktop.FileManager1.ShowItems"), QStringLiteral("array:string:") + url,
                    QStringLiteral("string:")}};
}

void DesktopFileViewer::reveal(const FilePath& item) noexcept {
    try {
        const Command command = showItemCommand(item);
        if (!QStandardPaths::findExecutable(command.program).isEmpty() &&
            QProcess::startDetached(command.program, command.arguments)) {
            return;
        }
        QProcess::startDetached(QStringLiteral("xdg-open"), {item.parent().path()});
    } catch (...) {
        // Showing a folder is a courtesy; nothing is lost when it does not happen.
    }
}

} // namespace kivo

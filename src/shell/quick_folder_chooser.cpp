#include "shell/quick_folder_chooser.h"

#include "shell/modal_panel.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>

namespace kivo {

QuickFolderChooser::QuickFolderChooser(QQmlEngine& qml, std::function<QWindow*()> parentWindow, FilePath home)
    : qml_(qml), parentWindow_(std::move(parentWindow)), home_(std::move(home)) {}

QWindow* QuickFolderChooser::focusedWindowOr(QWindow* fallback) {
    // Only a window of the interface can hold its dialog; a tray menu can have the focus as well.
    auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    return focused && focused->isVisible() ? focused : fallback;
}

std::optional<FilePath> QuickFolderChooser::chooseFolder(const FolderPanel& panel) {
    // A folder that has gone since (a grant to a removed folder) opens nothing: home instead.
    const FilePath start = panel.openIn && QFileInfo(panel.openIn->path()).isDir() ? *panel.openIn : home_;
    const std::optional<QUrl> chosen =
        runModalPanel(qml_, parentWindow_(), QUrl(QStringLiteral("qrc:/Kivo/shell/FolderPanel.qml")),
                      {{QStringLiteral("title"), panel.message},
                       {QStringLiteral("acceptLabel"), panel.prompt},
                       {QStringLiteral("currentFolder"), QUrl::fromLocalFile(start.path())},
                       {QStringLiteral("homeFolder"), QUrl::fromLocalFile(home_.path())}},
                      "selectedFolder");
    if (!chosen) {
        return std::nullopt;
    }
    return FilePath::fromPath(chosen->toLocalFile());
}

} // namespace kivo

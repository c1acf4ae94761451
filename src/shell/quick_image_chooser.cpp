/*
 * Turns an image request into the properties of a QML panel, and the file picked there into a
 * path.
 */
#include "shell/quick_image_chooser.h"

#include "shell/modal_panel.h"

namespace kivo {

QuickImageChooser::QuickImageChooser(QQmlEngine& qml, std::function<QWindow*()> parentWindow, FilePath home)
    : qml_(qml), parentWindow_(std::move(parentWindow)), home_(std::move(home)) {}

std::optional<FilePath> QuickImageChooser::chooseImage(const ImagePanel& panel) {
    // The window is asked for on each call, so the panel opens over the one named at that moment.
    const std::optional<QUrl> chosen =
        runModalPanel(qml_, parentWindow_(), QUrl(QStringLiteral("qrc:/Kivo/shell/ImagePanel.qml")),
                      {{QStringLiteral("title"), panel.message},
                       {QStringLiteral("acceptLabel"), panel.prompt},
                       {QStringLiteral("nameFilters"), panel.nameFilters},
                       {QStringLiteral("currentFolder"), QUrl::fromLocalFile(home_.path())},
                       {QStringLiteral("homeFolder"), QUrl::fromLocalFile(home_.path())}},
                      "selectedFile");
    // Also none when the panel could not be made; past here the URL is a local file.
    if (!chosen) {
        return std::nullopt;
    }
    return FilePath::fromPath(chosen->toLocalFile());
}

} // namespace kivo

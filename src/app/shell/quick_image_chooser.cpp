/*
 * Asks for one image through a QML file dialog and blocks the caller in a nested event loop until
 * it is answered. The title, button label, name filters and parent window are set as the dialog is
 * created; the answer is read back from its properties afterwards. Timers and other events still
 * run during the wait, so the program's state may differ once the call returns.
 */
#include "app/shell/quick_image_chooser.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace kivo {

QuickImageChooser::QuickImageChooser(QQmlEngine& engine, std::function<QWindow*()> parentWindow)
    : engine_(engine), parentWindow_(std::move(parentWindow)) {}

std::optional<FilePath> QuickImageChooser::chooseImage(const ImagePanel& panel) {
    QWindow* parent = parentWindow_();
    QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/Kivo/shell/ImagePanel.qml")));
    std::unique_ptr<QObject> dialog(component.createWithInitialProperties({
        {QStringLiteral("title"), panel.message},
        {QStringLiteral("acceptLabel"), panel.prompt},
        {QStringLiteral("nameFilters"), panel.nameFilters},
        {QStringLiteral("parentWindow"), QVariant::fromValue(parent)},
    }));
    if (!dialog) {
        return std::nullopt;
    }
    // The unique_ptr deletes the dialog on return, so the QML engine's garbage collector must
    // leave it alone.
    QQmlEngine::setObjectOwnership(dialog.get(), QQmlEngine::CppOwnership);
    // Found under the window it belongs to, for as long as it is open.
    dialog->setParent(parent);

    QEventLoop waiting;
    QObject::connect(dialog.get(), SIGNAL(accepted()), &waiting, SLOT(quit()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &waiting, SLOT(quit()));
    QMetaObject::invokeMethod(dialog.get(), "open");
    waiting.exec();

    constexpr int accepted = 1;
    const QUrl chosen = dialog->property("selectedFile").toUrl();
    // A URL that is not a local file has no path to hand on, so it counts as no choice, even when
    // the dialog was accepted.
    if (dialog->property("result").toInt() != accepted || !chosen.isLocalFile()) {
        return std::nullopt;
    }
    return FilePath::fromPath(chosen.toLocalFile());
}

} // namespace kivo

/*
 * Turns the asynchronous QML folder dialog into a call that returns the answer. A nested event
 * loop runs until the dialog reports accepted or rejected, then the result is read from its
 * properties. Events are still delivered during that wait, so other code of this thread can run
 * before the call returns.
 */
#include "app/shell/quick_folder_chooser.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace kivo {

QuickFolderChooser::QuickFolderChooser(QQmlEngine& engine, std::function<QWindow*()> parentWindow)
    : engine_(engine), parentWindow_(std::move(parentWindow)) {}

std::optional<FilePath> QuickFolderChooser::chooseFolder(const FolderPanel& panel) {
    QWindow* parent = parentWindow_();
    QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/Kivo/shell/FolderPanel.qml")));
    std::unique_ptr<QObject> dialog(component.createWithInitialProperties({
        {QStringLiteral("title"), panel.message},
        {QStringLiteral("acceptLabel"), panel.prompt},
        {QStringLiteral("parentWindow"), QVariant::fromValue(parent)},
    }));
    // A component that cannot be loaded gives the caller the same answer as a cancelled panel.
    if (!dialog) {
        return std::nullopt;
    }
    QQmlEngine::setObjectOwnership(dialog.get(), QQmlEngine::CppOwnership);
    // Found under the window it belongs to, for as long as it is open.
    dialog->setParent(parent);

    QEventLoop waiting;
    // Connected before the dialog opens, so an early answer cannot be missed and leave the loop
    // waiting.
    QObject::connect(dialog.get(), SIGNAL(accepted()), &waiting, SLOT(quit()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &waiting, SLOT(quit()));
    QMetaObject::invokeMethod(dialog.get(), "open");
    waiting.exec();

    constexpr int accepted = 1;
    if (dialog->property("result").toInt() != accepted) {
        return std::nullopt;
    }
    return FilePath::fromPath(dialog->property("selectedFolder").toUrl().toLocalFile());
}

} // namespace kivo

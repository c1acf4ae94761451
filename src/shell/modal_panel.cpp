/*
 * Builds a QML dialog, runs a nested event loop until its reply object signals, then reads the
 * outcome from the dialog's own properties.
 */
#include "shell/modal_panel.h"

#include "ui/support/panel_answer.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QWindow>

#include <memory>

namespace kivo {

std::optional<QUrl> runModalPanel(QQmlEngine& qml, QWindow* parent, const QUrl& source, QVariantMap properties,
                                  const char* chosenProperty) {
    QQmlComponent component(&qml, source);
    PanelAnswer reply;
    properties.insert(QStringLiteral("parentWindow"), QVariant::fromValue(parent));
    properties.insert(QStringLiteral("reply"), QVariant::fromValue(&reply));
    // Declared after the component and the reply, so on return it is destroyed before the reply it
    // was handed.
    std::unique_ptr<QObject> dialog(component.createWithInitialProperties(properties));
    if (!dialog) {
        return std::nullopt;
    }
    QQmlEngine::setObjectOwnership(dialog.get(), QQmlEngine::CppOwnership);
    // Found under the window it belongs to, for as long as it is open.
    dialog->setParent(parent);

    QEventLoop waiting;
    QObject::connect(&reply, &PanelAnswer::given, &waiting, &QEventLoop::quit);
    QMetaObject::invokeMethod(dialog.get(), "open");
    waiting.exec();

    constexpr int accepted = 1;
    const QUrl chosen = dialog->property(chosenProperty).toUrl();
    // Both are checked: a cancelled dialog may still hold a file, and an accepted https URL has no
    // local path.
    if (dialog->property("result").toInt() != accepted || !chosen.isLocalFile()) {
        return std::nullopt;
    }
    return chosen;
}

} // namespace kivo

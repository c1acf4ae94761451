#include "shell/modal_panel.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QWindow>

#include <memory>

namespace kivo {

std::optional<QUrl> runModalPanel(QQmlEngine& qml, QWindow* parent, const QUrl& source, QVariantMap properties,
                                  const char* chosenProperty) {
    QQmlComponent component(&qml, source);
    properties.insert(QStringLiteral("parentWindow"), QVariant::fromValue(parent));
    std::unique_ptr<QObject> dialog(component.createWithInitialProperties(properties));
    if (!dialog) {
        return std::nullopt;
    }
    QQmlEngine::setObjectOwnership(dialog.get(), QQmlEngine::CppOwnership);
    // Found under the window it belongs to, for as long as it is open.
    dialog->setParent(parent);

    QEventLoop waiting;
    QObject::connect(dialog.get(), SIGNAL(accepted()), &waiting, SLOT(quit()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &waiting, SLOT(quit()));
    QMetaObject::invokeMethod(dialog.get(), "open");
    waiting.exec();

    constexpr int accepted = 1;
    const QUrl chosen = dialog->property(chosenProperty).toUrl();
    if (dialog->property("result").toInt() != accepted || !chosen.isLocalFile()) {
        return std::nullopt;
    }
    return chosen;
}

} // namespace kivo

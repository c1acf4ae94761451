#pragma once

class QQmlEngine;

namespace kivo {

// Makes a QML engine ready for the Kivo module: the module's import path inside the resources and the
// image providers for icons and shadows. Every QML engine that shows Kivo views calls it once.
void installKivoUi(QQmlEngine& qml);

} // namespace kivo

#pragma once

class QQmlEngine;

namespace kivo {

// Makes a QML engine ready for the Kivo module: the module's import path inside the resources, the
// image providers for icons and shadows, and the program's version for the views that name it. Every
// QML engine that shows Kivo views calls it once.
void installKivoUi(QQmlEngine& qml);

} // namespace kivo

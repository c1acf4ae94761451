#pragma once

class QQmlEngine;

namespace kivo {

// Makes an engine ready for the Kivo module: the module's import path inside the resources and the
// image providers for icons and shadows. Every engine that shows Kivo views calls it once.
void installKivoUi(QQmlEngine& engine);

} // namespace kivo

#include "support/gui_test_main.h"

#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// The module Kivo is linked in statically: its types are registered for the whole program here.
Q_IMPORT_QML_PLUGIN(KivoPlugin)

// The thumbnail loader waits on timers; icons, shadows and views paint. Avatars are drawn in shown
// windows, which the software scene graph renders without a GPU.
int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return kivo::testing::runGuiTests(argc, argv);
}

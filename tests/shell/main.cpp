#include "support/run_tests.h"

#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KivoPlugin)

// The windows show pictures on the offscreen scene graph, as the Qt Quick tests do, and trace
// allocations as they do (tests/qml/CMakeLists.txt): two frames, by the fast unwinder, matched
// against tests/lsan_short_stacks.supp.
extern "C" const char* __lsan_default_options() {
    return "malloc_context_size=2";
}

// The application's windows need a widget application (the tray icon and its menu are widgets), on
// the offscreen platform when the environment names none.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return kivo::testing::runAllTests();
}

#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(KivoPlugin)

// The windows show pictures on the offscreen scene graph, whose texture cache Qt 6.4 never releases
// (tests/lsan.supp); the leak checker can only match that entry with stacks walked through Qt, and
// twelve frames reach it.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0:malloc_context_size=12";
}

// The application's windows need a widget application (the tray icon and its menu are widgets), on
// the offscreen platform when the environment names none.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include <QGuiApplication>

#include <gtest/gtest.h>

// libx265, which the HEIC fixtures are encoded with, keeps one allocation of its own until exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libx265.so\n";
}

// Thumbnails are delivered through the event loop, and drawing SVG needs the font machinery of a
// GUI application (the offscreen platform in the test environment).
int main(int argc, char** argv) {
    // Test discovery runs the program at build time, outside the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include <QGuiApplication>

#include <gtest/gtest.h>

// The thumbnail loader waits on timers and the icon and shadow pictures paint: an application with
// an event loop (the offscreen platform in the test environment).
int main(int argc, char** argv) {
    // Test discovery runs the program at build time, outside the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

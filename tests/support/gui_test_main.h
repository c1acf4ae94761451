#pragma once

#include "support/run_tests.h"

#include <QGuiApplication>

namespace kivo::testing {

// The body of main() for test programs that need a GUI application: pictures are decoded and painted,
// and answers arrive through the event loop. Test discovery runs the program at build time, outside
// the test environment, so the offscreen platform is chosen here when none is set.
inline int runGuiTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return runAllTests();
}

} // namespace kivo::testing

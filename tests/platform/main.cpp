#include "support/gui_test_main.h"

// libx265, which the HEIC fixtures are encoded with, keeps one allocation of its own until exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libx265.so\n";
}

// Thumbnails are delivered through the event loop, and drawing SVG needs a GUI application.
int main(int argc, char** argv) {
    return kivo::testing::runGuiTests(argc, argv);
}

#include "support/gui_test_main.h"

// The folder covers print text, and fonts need a GUI application.
int main(int argc, char** argv) {
    return kivo::testing::runGuiTests(argc, argv);
}

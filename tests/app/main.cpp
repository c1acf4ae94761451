#include "support/gui_test_main.h"

// Thread and future tests need an application object for the event loops they start; the background
// mode tests open windows.
int main(int argc, char** argv) {
    return kivo::testing::runGuiTests(argc, argv);
}

#include "support/gui_test_main.h"

// The thumbnail loader waits on timers; icons, shadows and views paint.
int main(int argc, char** argv) {
    return kivo::testing::runGuiTests(argc, argv);
}

#include "support/run_tests.h"

// The main of the test programs that need no application object.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return kivo::testing::runAllTests();
}

#pragma once

#include <gtest/gtest.h>

namespace kivo::testing {

// The exit status of a run whose cases all passed but some skipped: ctest lists the run as skipped
// (its entries set SKIP_RETURN_CODE), so a case that could not run here is seen, not counted a pass.
inline constexpr int skippedExitCode = 77;

// RUN_ALL_TESTS, with a skip reported through the exit status; InitGoogleTest comes first.
inline int runAllTests() {
    const int result = RUN_ALL_TESTS();
    if (result == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0) return skippedExitCode;
    return result;
}

} // namespace kivo::testing

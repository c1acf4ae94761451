#pragma once

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_TESTS_CHECK_LEAKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KIVO_TESTS_CHECK_LEAKS 1
#endif
#ifdef KIVO_TESTS_CHECK_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace kivo::testing {

// The exit status of a run whose cases all passed but some skipped: ctest lists the run as skipped
// (its entries set SKIP_RETURN_CODE), so a case that could not run here is seen, not counted a pass.
inline constexpr int skippedExitCode = 77;

// RUN_ALL_TESTS, with a skip reported through the exit status; InitGoogleTest comes first.
inline int runAllTests() {
    const int result = RUN_ALL_TESTS();
#ifdef KIVO_TESTS_CHECK_LEAKS
    // Leaks are looked for now, while the shared thread pool's threads still run: at exit each of
    // them is let go and gives its thread data back only as its system thread ends, which can come
    // after the exit's own check and make that data read as leaked. A leak ends the run here.
    __lsan_do_leak_check();
#endif
    if (result == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0) return skippedExitCode;
    return result;
}

} // namespace kivo::testing

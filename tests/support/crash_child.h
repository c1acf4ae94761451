#pragma once

#include "core/base/sys_calls.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace kivo::testing {

// Runs `work` in a child process that ends right after its `nth` call of kind `call`, as a crash
// there would. True when the child ended at that call, false when the work finished before it.
inline bool crashesAt(sys::Call call, int nth, const std::function<void()>& work) {
    constexpr int crashed = 86;
    const pid_t child = ::fork();
    if (child == 0) {
        sys::testing::exitAfterNth(call, nth, crashed);
        try {
            work();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != crashed)) {
        throw std::runtime_error("the child process failed");
    }
    return WEXITSTATUS(status) == crashed;
}

} // namespace kivo::testing

#pragma once

#include <cstddef>
#include <functional>

namespace kivo {

// Runs `job` over every index in [0, count), in ranges [begin, end) of `rangeSize` indices (the last
// one shorter), on the calling thread and on whichever threads of the shared pool are idle at the time;
// returns once every range has run. Only a pool thread free at the start is taken, so a busy pool never
// holds the caller up: it then does the work alone. The job must not throw, and must be safe to run on
// several threads at once. The ranges are small by default, so that threads finishing early take a
// share of what is left; a few long pieces of work run one range each.
void parallelFor(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& job,
                 std::size_t rangeSize = 64);

} // namespace kivo

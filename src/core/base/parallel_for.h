#pragma once

#include <cstddef>
#include <functional>

namespace kivo {

// Runs `job` over every index in [0, count), in ranges [begin, end), on the calling thread and on
// whichever threads of the shared pool are idle at the time; returns once every range has run. Only a
// pool thread free at the start is taken, so a busy pool never holds the caller up: it then does the
// work alone. The job must not throw, and must be safe to run on several threads at once.
void parallelFor(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& job);

} // namespace kivo

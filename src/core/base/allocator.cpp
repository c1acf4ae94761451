#include "core/base/allocator.h"

#include <jemalloc/jemalloc.h>

#include <cstdint>
#include <string>

// Read by jemalloc as it starts, before any allocation. One arena for every thread: each thread's own
// cache takes the small allocations of the scoring threads without a lock, and an arena for each
// core, each with its own half-filled pages, held more after fast page switching and kept a long
// day's use growing by more than its data.
const char* malloc_conf = "narenas:1";

namespace kivo {

namespace {

template <class T>
T value(const char* name) {
    T read{};
    std::size_t size = sizeof read;
    return mallctl(name, &read, &size, nullptr, 0) == 0 ? read : T{};
}

} // namespace

void releaseFreedMemory() {
    // What the calling thread's own cache holds goes back to the arena first, so that the pages it
    // kept in use can go too: the interface thread, which calls this, allocates and frees the most.
    // The caches of the other threads shrink as they work, and go when an idle pool thread ends.
    mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
    static const std::string purge = "arena." + std::to_string(MALLCTL_ARENAS_ALL) + ".purge";
    mallctl(purge.c_str(), nullptr, nullptr, nullptr, 0);
}

AllocatorFigures allocatorFigures() {
    // The statistics are a snapshot, taken afresh when the epoch moves on.
    std::uint64_t epoch = 1;
    mallctl("epoch", nullptr, nullptr, &epoch, sizeof epoch);
    return {value<std::size_t>("stats.allocated"), value<std::size_t>("stats.resident")};
}

} // namespace kivo

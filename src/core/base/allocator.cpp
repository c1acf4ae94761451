#include "core/base/allocator.h"

#include <malloc.h>

namespace kivo {

void keepFreedMemoryForReuse() {
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    // Every thread in one arena. Each other arena keeps what its thread freed last at its top, and
    // under the threshold above neither a free nor releaseFreedMemory hands that back: the decoding
    // workers, the page loader and the engine would each keep the most they ever held, for good.
    mallopt(M_ARENA_MAX, 1);
}

void releaseFreedMemory() {
    malloc_trim(0);
}

} // namespace kivo

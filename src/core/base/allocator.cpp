#include "core/base/allocator.h"

#include <malloc.h>

namespace kivo {

void keepFreedMemoryForReuse() {
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
}

void releaseFreedMemory() {
    malloc_trim(0);
}

} // namespace kivo

#pragma once

#include <cstddef>

namespace kivo {

// Every program of Kivo allocates through jemalloc, linked in place of the C library's allocator
// (allocator.cpp holds its settings). Every scan builds a record and a classification for each
// waiting file (a hundred thousand in a large downloads folder), scored on every core, with a pass's
// indexes beside them, and drops the previous ones; pictures are decoded on worker threads and freed
// on the interface thread. jemalloc serves the scoring threads without a lock (a cache per thread),
// keeps what was freed for the next pass for a few seconds of activity, and hands back what any
// thread freed, in every arena, when asked.

// Hands what is free in every allocator arena back to the system, whichever thread freed it. Kept for
// reuse, the memory a heavy page freed (photographs it decoded, a sticker design's renders, an
// archive's listing) would stay resident until the allocator's next seconds of activity; a page that
// goes calls this (through the interface's PageMemory). A few milliseconds; the next classification
// pass faults its memory in once more.
void releaseFreedMemory();

// What the allocator holds now: the bytes allocated and not yet freed, and the bytes of its mappings
// resident in memory (those, what it keeps freed for reuse, its own bookkeeping). The benchmarks
// read it.
struct AllocatorFigures {
    std::size_t allocated = 0;
    std::size_t resident = 0;
};
AllocatorFigures allocatorFigures();

} // namespace kivo

#pragma once

namespace kivo {

// Every scan builds a record and a classification for each waiting file (a hundred thousand in a
// large downloads folder), with a pass's indexes beside them, and drops the previous ones. By default glibc hands that
// freed memory back to the system and the next pass faults it in again page by page, which costs more than the scoring
// itself. The program calls this once at start, before it starts any thread, so that a long-running process keeps
// and reuses that memory, and so that releaseFreedMemory can hand back what every thread freed.
void keepFreedMemoryForReuse();

// Hands what is free in every allocator arena back to the system. Kept for reuse, the memory a heavy
// page freed (photographs it decoded, a sticker design's renders, an archive's listing) would stay
// resident for good; a page that goes calls this (through the interface's PageMemory). A few
// milliseconds; the next classification pass faults its memory in once more.
void releaseFreedMemory();

} // namespace kivo

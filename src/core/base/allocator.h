#pragma once

namespace kivo {

// Every scan builds a record and a classification for each waiting file (a hundred thousand in a
// large downloads folder), with a pass's indexes beside them, and drops the previous ones. By default glibc hands that freed memory back to the
// system and the next pass faults it in again page by page, which costs more than the scoring itself.
// The program calls this once at start so that a long-running process keeps and reuses that memory.
void keepFreedMemoryForReuse();

} // namespace kivo

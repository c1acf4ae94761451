#pragma once

namespace kivo {

// Every classification pass builds one candidate per file and project (two million for 10,000 files
// and 200 projects) and drops the previous pass. By default glibc hands that freed memory back to the
// system and the next pass faults it in again page by page, which costs more than the scoring itself.
// The program calls this once at start so that a long-running process keeps and reuses that memory.
void keepFreedMemoryForReuse();

} // namespace kivo

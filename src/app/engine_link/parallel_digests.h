#pragma once

#include "core/studio/duplicate_finder.h"

namespace kivo {

// The digest runner the application hands to the duplicate search: up to min(4, cores) files are
// hashed at once on a pool of low-priority threads, each with its own chunk buffer, so a search over a
// folder of large files is bounded by the disk rather than by one core, without crowding out the
// interface. Answers exactly what the sequential runner answers: the digests in record order, or the
// error of the first failing record in record order. Work on records after a failed one is abandoned,
// all of it on cancellation, and every worker has finished before this returns.
std::vector<QString> parallelDigests(const std::vector<FileRecord>& records, const DuplicateFinder::DigestOne& digestOne,
                                     const DuplicateFinder::Cancellation& cancellation);

} // namespace kivo

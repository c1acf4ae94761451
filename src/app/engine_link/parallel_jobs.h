#pragma once

#include "core/studio/duplicate_finder.h"

namespace kivo {

// The job runner the application hands to the duplicate search: up to min(4, cores) digests or byte
// comparisons run at once, on the calling thread and on a pool of low-priority threads kept for the
// whole program, each worker with its own buffers kept from job to job, so a search over a folder of
// large files is bounded by the disk rather than by one core, without crowding out the interface.
// Behaves as the sequential runner does: every job runs once, and a failure throws the error of the
// lowest failing index. Jobs after a failed one are abandoned, all of them on cancellation, and every
// worker has finished before this returns. Never called from one of its own jobs: those run on the
// pool it would wait for.
void parallelJobs(std::size_t count, const DuplicateFinder::Job& job,
                  const DuplicateFinder::Cancellation& cancellation);

// The same pool for jobs that need neither buffers nor a cancellation: the folders of one depth of a
// project's listing.
void parallelEach(std::size_t count, const std::function<void(std::size_t)>& job);

} // namespace kivo

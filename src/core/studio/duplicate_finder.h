#pragma once

#include "core/models/file_record.h"
#include "core/studio/file_group.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

// Which files of a list have byte-for-byte the same content: equal size, then an equal first block,
// then every byte compared. Two files left by those steps are read side by side once, the SHA-256
// digest of the first taken as their bytes compare equal; three or more are grouped by the SHA-256
// digests of their whole content, then each is compared byte for byte with the first file of each
// cluster. Every file is read through a handle that refuses links and is proven to be the recorded
// version, and after its last read its path is walked again, refusing links, to its recorded
// version, so a file that changes while it is compared is never reported as a duplicate.
namespace kivo::DuplicateFinder {

// Files are read in chunks of this many bytes, for digests and comparisons alike.
inline constexpr std::size_t chunkSize = 1'048'576;

// Files of one size are first told apart by this many leading bytes: most files that merely share a
// size differ there, and are never read further. The block is only hashed to sort the files, with a
// quick hash that proves nothing: files whose blocks agree are read again whole before anything is
// concluded of them.
inline constexpr std::size_t firstBlockSize = 4096;

// Answers true once the caller no longer wants the answer; the search then ends with Cancelled. The
// jobs of one search may run on several threads, which then ask it at the same time.
using Cancellation = std::function<bool()>;

// What one worker keeps from job to job: the chunk buffers it reads into, grown to what its files need
// (a chunk at most) and reused, so that no digest or comparison allocates (and clears) buffers of its
// own.
struct Buffers {
    std::vector<char> first;
    std::vector<char> second;
};

// One job of a search, by its index: the first blocks of the files of one size, a digest or a byte
// comparison, its answer stored by the job itself. It asks `cancellation` before it starts, before
// the first read and after every chunk, and throws its file's error or Cancelled.
using Job = std::function<void(std::size_t index, Buffers& buffers, const Cancellation& cancellation)>;

// Runs the jobs 0 … count − 1 and returns once every one that started has ended. When several fail,
// it throws the error of the lowest index among them.
using JobRunner = std::function<void(std::size_t count, const Job& job, const Cancellation& cancellation)>;

// The runner that runs one job after the other on the calling thread, with one set of buffers.
void sequentialJobs(std::size_t count, const Job& job, const Cancellation& cancellation);

// The sets of byte-identical files among `files` (repeated paths count once), sorted by id: the
// digest, "-" and the set's index among the clusters of that digest. Only files that share their size
// with another are read, and only those that also share their first block are read whole. A file
// read for its first block stays open for its whole read while the process has descriptors to spare.
// Any error, Cancelled included, ends the search: there is no partial answer. An empty cancellation
// never cancels; an empty runner is the sequential one.
std::vector<FileGroup> groups(const std::vector<FileRecord>& files, const Cancellation& cancellation = {},
                              const JobRunner& runner = {});

// The sets among files already grouped by content digest (each list in any order): within a digest,
// the files sorted by id join the first cluster whose first file has their very bytes, and each
// cluster of two or more is a set. Equal digests are not taken as proof; the comparisons run on
// `runner`.
std::vector<FileGroup> sets(std::map<QString, std::vector<FileRecord>> byDigest, const Cancellation& cancellation = {},
                            const JobRunner& runner = {});

// Whether the two recorded files have the same bytes; files of different recorded sizes are not even
// opened. Throws when either file is not, before or after the comparison, the version its record names.
bool identical(const FileRecord& a, const FileRecord& b, const Cancellation& cancellation = {});

} // namespace kivo::DuplicateFinder

#pragma once

#include "core/models/file_record.h"
#include "core/studio/file_group.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

// Which files of a list have byte-for-byte the same content: equal size, then equal SHA-256 digest,
// then a comparison of every byte. Every file is read through a handle that refuses links and is
// proven to be the recorded version, and its identity is read again afterwards, so a file that changes
// while it is compared is never reported as a duplicate.
namespace kivo::DuplicateFinder {

// Files are read in chunks of this many bytes, for digests and comparisons alike.
inline constexpr std::size_t chunkSize = 1'048'576;

// Answers true once the caller no longer wants the answer; the search then ends with Cancelled. The
// digests of one search may run on several threads, which then ask it at the same time.
using Cancellation = std::function<bool()>;

// The digest of one record as 64 lower-case hex digits, read through `buffer` (resized to one chunk),
// asking `cancellation` before it starts, before the first read and after every chunk. Throws the
// record's error or Cancelled.
using DigestOne = std::function<QString(const FileRecord&, std::vector<char>& buffer, const Cancellation&)>;

// Computes the digests of `records` with `digestOne` and answers them in record order. When several
// records fail, it throws the error of the first of them in record order.
using DigestRunner =
    std::function<std::vector<QString>(const std::vector<FileRecord>&, const DigestOne&, const Cancellation&)>;

// The runner that computes one digest after the other on the calling thread, with one buffer.
std::vector<QString> sequentialDigests(const std::vector<FileRecord>& records, const DigestOne& digestOne,
                                       const Cancellation& cancellation);

// The sets of byte-identical files among `files` (repeated paths count once), sorted by id: the
// digest, "-" and the set's index among the clusters of that digest. Only files that share their size
// with another are read. Any error, Cancelled included, ends the search: there is no partial answer.
// An empty cancellation never cancels; an empty runner is the sequential one.
std::vector<FileGroup> groups(const std::vector<FileRecord>& files, const Cancellation& cancellation = {},
                              const DigestRunner& runner = {});

// Whether the two recorded files have the same bytes; files of different recorded sizes are not even
// opened. Throws when either file is not, before or after the comparison, the version its record names.
bool identical(const FileRecord& a, const FileRecord& b, const Cancellation& cancellation = {});

} // namespace kivo::DuplicateFinder

#pragma once

#include <QtGlobal>

// The most bytes each kind of Kivo's own files may hold when it is read. A document is read whole into
// memory and then decoded, so a file that cannot be one (a sparse file of gigabytes, which costs nothing
// on disk, or a disk image saved under its name) must be refused by its size before a byte of it is
// read. Each bound lies far beyond what a user's own data can reach, so that no real document is ever
// refused by it; they are decimal, so the refusal shows them as round figures ("1 GB").
namespace kivo::DocumentBounds {

// "journal.json", "handoff-journal.json" and the journal's record log beside it. A journal keeps every
// operation for good: an entry holds under a kilobyte, years of daily sorting come to tens of
// megabytes, and the log is folded into the file once it reaches a quarter of it.
inline constexpr qint64 journal = 1'000'000'000;

// "state.json": besides the projects, the assignments of every file sorted and what was learned, it
// carries each project's artwork (at most 2 MiB, a third more as Base64), so that three hundred
// projects, each with the largest artwork, still stay below this.
inline constexpr qint64 state = 1'000'000'000;

// The other documents: the studio's rules, checklists and reference lists, the online-AI settings and
// their last 500 requests, the saved session with the plans it waits on, the deferred names, the ZIP
// ledger and the notices owed. Thousands of lines of any of them come to a few megabytes.
inline constexpr qint64 settings = 100'000'000;

// A marker that holds one sentence or a few fields ("ai-key-stored").
inline constexpr qint64 marker = 4'096;

} // namespace kivo::DocumentBounds

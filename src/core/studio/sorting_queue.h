#pragma once

#include "core/models/file_record.h"

#include <QString>

#include <optional>
#include <set>
#include <span>
#include <vector>

// The sorting page's queue: which classified files still wait, which of them the chosen confidence
// group shows, and which skipped files come back when a group is opened. The page keeps no rule of its
// own about these. Every result keeps the input order.
namespace kivo::SortingQueue {

// Classifications as the queue's rules hand them on: pointers into the list they were given first,
// which outlives what they answer, so that a queue of a hundred thousand waiting files is never
// copied on its way to the deck.
using Queued = std::vector<const Classification*>;

// The classifications whose file (by path) is not yet placed in the open quick-move plan. Two
// classifications of one staged path both go.
Queued pending(std::span<const Classification> classifications, const std::set<QString>& staged);

// The classifications a confidence group keeps: every one for "All"; otherwise those whose state's
// raw value is exactly `filter`, so any other text (lower case, empty) keeps nothing.
class Group {
public:
    explicit Group(const QString& filter);
    bool keeps(const Classification& classification) const;

private:
    bool all_;
    std::optional<ConfidenceState> state_;
};
Queued group(const Queued& classifications, const QString& filter);

// The skipped fingerprints without those of the files `group` keeps for `filter`. Fingerprints of
// other groups, or of files no longer listed (saved again, moved, removed), stay.
std::set<QString> reopening(const std::set<QString>& skipped, const Queued& classifications, const QString& filter);

} // namespace kivo::SortingQueue

/*
 * Narrows the sorting queue in two steps: pending drops classifications whose id is staged, and
 * group keeps those the chosen confidence filter admits. reopening goes through the same group
 * step, so skipped files are released by the very test that decides what is shown.
 */
#include "core/studio/sorting_queue.h"

#include "core/base/json_codec.h"

namespace kivo::SortingQueue {

Queued pending(std::span<const Classification> classifications, const std::set<QString>& staged) {
    Queued result;
    result.reserve(classifications.size());
    for (const Classification& classification : classifications) {
        if (!staged.contains(classification.id())) result.push_back(&classification);
    }
    return result;
}

Group::Group(const QString& filter)
    : all_(filter == u"All"), state_(all_ ? std::nullopt : json::fromRawValue<ConfidenceState>(filter)) {}

bool Group::keeps(const Classification& classification) const {
    // For a filter that names no state, state_ is empty, and an empty optional equals no actual
    // state, so nothing is kept.
    return all_ || classification.state == state_;
}

Queued group(const Queued& classifications, const QString& filter) {
    const Group chosen(filter);
    Queued result;
    for (const Classification* classification : classifications) {
        if (chosen.keeps(*classification)) result.push_back(classification);
    }
    return result;
}

std::set<QString> reopening(const std::set<QString>& skipped, const Queued& classifications, const QString& filter) {
    std::set<QString> result = skipped;
    for (const Classification* classification : group(classifications, filter)) {
        result.erase(classification->file.fingerprint());
    }
    return result;
}

} // namespace kivo::SortingQueue

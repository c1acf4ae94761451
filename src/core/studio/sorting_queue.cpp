#include "core/studio/sorting_queue.h"

#include "core/base/json_codec.h"

#include <optional>

namespace kivo::SortingQueue {

Queued pending(std::span<const Classification> classifications, const std::set<QString>& staged) {
    Queued result;
    result.reserve(classifications.size());
    for (const Classification& classification : classifications) {
        if (!staged.contains(classification.id())) result.push_back(&classification);
    }
    return result;
}

Queued group(const Queued& classifications, const QString& filter) {
    if (filter == u"All") return classifications;
    const std::optional<ConfidenceState> state = json::fromRawValue<ConfidenceState>(filter);
    Queued result;
    if (!state) return result;
    for (const Classification* classification : classifications) {
        if (classification->state == *state) result.push_back(classification);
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

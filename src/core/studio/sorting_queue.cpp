#include "core/studio/sorting_queue.h"

#include "core/base/json_codec.h"

#include <optional>

namespace kivo::SortingQueue {

std::vector<Classification> pending(const std::vector<Classification>& classifications,
                                    const std::set<QString>& staged) {
    std::vector<Classification> result;
    for (const Classification& classification : classifications) {
        if (!staged.contains(classification.id())) result.push_back(classification);
    }
    return result;
}

std::vector<Classification> group(const std::vector<Classification>& classifications, const QString& filter) {
    if (filter == u"All") return classifications;
    const std::optional<ConfidenceState> state = json::fromRawValue<ConfidenceState>(filter);
    std::vector<Classification> result;
    if (!state) return result;
    for (const Classification& classification : classifications) {
        if (classification.state == *state) result.push_back(classification);
    }
    return result;
}

std::set<QString> reopening(const std::set<QString>& skipped, const std::vector<Classification>& classifications,
                            const QString& filter) {
    std::set<QString> result = skipped;
    for (const Classification& classification : group(classifications, filter)) {
        result.erase(classification.file.fingerprint());
    }
    return result;
}

} // namespace kivo::SortingQueue

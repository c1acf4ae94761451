/*
 * Keeps counts of how often a name's token was confirmed or rejected for a project, beside the log
 * of decisions behind them. Recording logs a decision and adds its tokens to the counts; reversing
 * finds the entry by id, runs the same counting step with the opposite sign, then drops the entry.
 * Both directions therefore touch the same token and project pairs.
 */
#include "core/classification/learning.h"

#include "core/classification/tokens.h"
#include "core/models/file_record.h"

#include <algorithm>
#include <limits>

namespace kivo::Learning {

namespace {

// One count moved by ±1, never below zero and never past the largest count (a stored document can
// hold any value).
std::int64_t moved(std::int64_t count, int direction) {
    // Adding 1 to the largest value would be signed overflow, which is undefined.
    if (direction > 0 && count == std::numeric_limits<std::int64_t>::max()) return count;
    return std::max<std::int64_t>(count + direction, 0);
}

// The pointer leads into the list itself, so it must not be kept across a push_back or an erase.
Association* find(LearningData& learning, const QString& token, const Uuid& project) {
    const auto found = std::find_if(learning.associations.begin(), learning.associations.end(),
                                    [&](const Association& a) { return a.token == token && a.projectID == project; });
    return found == learning.associations.end() ? nullptr : &*found;
}

// Learns (+1) or unlearns (-1) one decision. Unlearning evidence that has meanwhile gone creates
// nothing: the new association would hold two zero counts and is swept out at the end.
void apply(LearningData& learning, const Feedback& feedback, int direction) {
    for (const QString& token : feedback.tokens) {
        if (Association* association = find(learning, token, feedback.confirmed)) {
            association->confirmations = moved(association->confirmations, direction);
            // A stored negative count is raised to zero so that the sweep below can match: 1 and
            // -2, unlearned, become 0 and 0.
            association->rejections = std::max<std::int64_t>(association->rejections, 0);
        } else {
            learning.associations.push_back({token, feedback.confirmed, std::max(direction, 0), 0});
        }
        if (!feedback.rejected) continue;
        // Looked up only now, since the push_back above may have moved the associations.
        if (Association* association = find(learning, token, *feedback.rejected)) {
            association->rejections = moved(association->rejections, direction);
            association->confirmations = std::max<std::int64_t>(association->confirmations, 0);
        } else {
            learning.associations.push_back({token, *feedback.rejected, 0, std::max(direction, 0)});
        }
    }
    std::erase_if(learning.associations,
                  [](const Association& a) { return a.confirmations == 0 && a.rejections == 0; });
}

} // namespace

void record(LearningData& learning, const QString& filename, const Uuid& confirmed, const std::optional<Uuid>& rejected,
            Instant now) {
    Feedback feedback;
    feedback.id = newUuid();
    feedback.timestamp = now;
    feedback.filename = filename;
    // The tokens are kept in the entry, so reversing needs no second reading of the name.
    feedback.tokens = Tokens::meaningful(splitName(filename).stem);
    feedback.confirmed = confirmed;
    if (rejected && *rejected != confirmed) feedback.rejected = rejected;
    learning.feedback.push_back(feedback);
    apply(learning, feedback, +1);
}

void reverse(LearningData& learning, const Uuid& feedbackID) {
    const auto found = std::find_if(learning.feedback.begin(), learning.feedback.end(),
                                    [&](const Feedback& f) { return f.id == feedbackID; });
    if (found == learning.feedback.end()) return;
    const Feedback feedback = *found;
    apply(learning, feedback, -1);
    // `found` is still valid here because apply changes only the associations.
    learning.feedback.erase(found);
}

} // namespace kivo::Learning

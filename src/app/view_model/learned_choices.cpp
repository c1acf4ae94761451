/*
 * Turns learned associations into a line of text for display and picks the latest feedback; both
 * functions work on their arguments alone.
 */
#include "app/view_model/learned_choices.h"

#include <algorithm>

namespace kivo::LearnedChoices {

namespace {
constexpr std::size_t recentCount = 10;
}

QString associationLine(const Association& association, const std::optional<QString>& projectName) {
    // A project that was removed keeps its associations until they are reset, so they stay listed.
    const QString name = projectName.value_or(QStringLiteral("Dự án không còn tồn tại"));
    return association.token + QStringLiteral(" → ") + name + QStringLiteral(" · +") +
           QString::number(association.confirmations) + QStringLiteral(" / \u2212") +
           QString::number(association.rejections) + QStringLiteral(" · độ mạnh ") +
           QString::number(association.strength());
}

std::vector<Feedback> recentDecisions(const std::vector<Feedback>& feedback) {
    const std::size_t shown = std::min(feedback.size(), recentCount);
    // Walking from the back puts the newest first. With 25 entries the last ten are copied, with 3
    // all three, with none the result is empty; the min keeps the end iterator inside the vector.
    return std::vector<Feedback>(feedback.rbegin(), feedback.rbegin() + std::ptrdiff_t(shown));
}

} // namespace kivo::LearnedChoices

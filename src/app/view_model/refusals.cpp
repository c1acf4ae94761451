/*
 * Groups failed checks by the exact text of their issue, to count each group and collect its
 * operation ids.
 */
#include "app/view_model/refusals.h"

#include <QHash>

#include <algorithm>

namespace kivo::Refusals {

std::vector<int> alikeCounts(const std::vector<ValidationResult>& checks) {
    QHash<QString, int> byReason;
    for (const ValidationResult& check : checks) {
        if (check.issue) ++byReason[*check.issue];
    }
    std::vector<int> counts;
    counts.reserve(checks.size());
    // A second pass, since totals are final only after the first: issues A, none, A give 2, 0, 2.
    for (const ValidationResult& check : checks) {
        counts.push_back(check.issue ? byReason.value(*check.issue) : 0);
    }
    return counts;
}

QSet<Uuid> alike(const std::vector<ValidationResult>& checks, const Uuid& operationID) {
    const auto chosen = std::find_if(checks.begin(), checks.end(),
                                     [&](const ValidationResult& check) { return check.operation.id == operationID; });
    // Without this return, a passed check would match every other passed one: two empty optionals
    // compare equal.
    if (chosen == checks.end() || !chosen->issue) return {};
    QSet<Uuid> ids;
    for (const ValidationResult& check : checks) {
        if (check.issue == chosen->issue) ids.insert(check.operation.id);
    }
    return ids;
}

QString dropAlikeLabel(int count) {
    return count < 2 ? QString() : QStringLiteral("Bỏ cả %1 tệp cùng lý do").arg(count);
}

} // namespace kivo::Refusals

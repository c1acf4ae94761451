/*
 * Pure functions that turn a plan's checks and the typed names into what the sheet shows and
 * allows. plannedName() and currentName() feed pendingEdit(), and canExecute() applies that to
 * each check, so all of them agree on what an unsent name is.
 */
#include "app/pages/plan_review_rules.h"

#include <algorithm>

namespace kivo::PlanReviewRules {

QString title(bool dryRun) {
    return dryRun ? QStringLiteral("Xem thử") : QStringLiteral("Duyệt thay đổi");
}

Counts counts(const std::vector<ValidationResult>& checks) {
    Counts counted;
    for (const ValidationResult& check : checks) {
        ++(check.issue ? counted.blocked : counted.ready);
    }
    return counted;
}

QString plannedName(const PlannedOperation& operation) {
    return operation.destination.name();
}

QString currentName(const Uuid& id, const QString& planned, const TypedNames& names) {
    // An entry wins even when its text is empty: a cleared field stays cleared and counts as
    // pending against a planned "a.txt".
    const auto typed = names.find(id);
    return typed != names.end() ? typed->second : planned;
}

bool pendingEdit(const Uuid& id, const QString& planned, const TypedNames& names) {
    return currentName(id, planned, names) != planned;
}

bool offersKeepBoth(const QString& issue) {
    return issue.contains(QLatin1String("conflict")) || issue.contains(QLatin1String("share a destination"));
}

bool keepBothEnabled(OperationType type) {
    return type != OperationType::undo;
}

bool canExecute(bool busy, const std::vector<ValidationResult>& checks, const TypedNames& names) {
    // none_of is true for an empty list, hence the separate test for emptiness.
    return !busy && !checks.empty() && std::ranges::none_of(checks, [&](const ValidationResult& check) {
        return check.issue.has_value() || pendingEdit(check.operation.id, plannedName(check.operation), names);
    });
}

} // namespace kivo::PlanReviewRules

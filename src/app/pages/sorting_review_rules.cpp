#include "app/pages/sorting_review_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kivo::SortingReviewRules {

QString executeLabel(int operations, bool undo) {
    return (undo ? QStringLiteral("Hoàn tác ") : QStringLiteral("Sắp xếp ")) + QString::number(operations) +
           QStringLiteral(" tệp");
}

bool canExecute(bool busy, int operations, const std::vector<ValidationResult>& checks) {
    return !busy && std::cmp_equal(checks.size(), operations) &&
           std::none_of(checks.begin(), checks.end(), [](const ValidationResult& check) { return check.issue.has_value(); });
}

QString toggleLabel(bool showReview) {
    return showReview ? QStringLiteral("Thu gọn khay duyệt") : QStringLiteral("Xem tên và thư mục đích");
}

bool showsApplyName(const QString& typed, const QString& destinationName) {
    return typed != destinationName;
}

FlightFrame flightFrame(QPointF start, QPointF end, double progress, bool reduceMotion) {
    const double p = progress;
    const QPointF chord = start + (end - start) * p;
    return FlightFrame{QPointF(chord.x(), chord.y() - 90 * std::sin(std::numbers::pi * p)), 24 * p - 8, 1 - 0.7 * p,
                       reduceMotion || p > 0.96 ? 0.0 : 1.0};
}

} // namespace kivo::SortingReviewRules

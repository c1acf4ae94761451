/*
 * Small stateless functions turn the state of a sorting review into button texts, a permission to
 * execute and the frames of a flight animation.
 */
#include "app/pages/sorting_review_rules.h"

#include "app/view_model/quick_move_tray.h"

#include <cmath>
#include <numbers>

namespace kivo::SortingReviewRules {

QString executeLabel(int operations, bool undo, const std::vector<ValidationResult>& checks) {
    const int running = QuickMoveTray::runnable(operations, checks);
    // With nothing runnable the label falls back to the full count: 5 operations with 3 runnable
    // read 3, with 0 runnable they read 5.
    return (undo ? QStringLiteral("Hoàn tác ") : QStringLiteral("Sắp xếp ")) +
           QString::number(running > 0 ? running : operations) + QStringLiteral(" tệp");
}

bool canExecute(bool busy, int operations, const std::vector<ValidationResult>& checks) {
    return !busy && QuickMoveTray::runnable(operations, checks) > 0;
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
    // The sine lifts the path off the straight chord: at p 0.5 y is 90 less, the second value is 4
    // and the third 0.65.
    return FlightFrame{QPointF(chord.x(), chord.y() - 90 * std::sin(std::numbers::pi * p)), 24 * p - 8, 1 - 0.7 * p,
                       reduceMotion || p > 0.96 ? 0.0 : 1.0};
}

} // namespace kivo::SortingReviewRules

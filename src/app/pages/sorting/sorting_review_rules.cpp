/*
 * Computes the tray's button texts, the reason it cannot run and the frames of the card flight
 * from plain arguments, holding no state. The label, the run test and the reason all rest on
 * QuickMoveTray::runnable, so they agree on when a plan can run. The reason looks at its causes in
 * order: missing checks, then blocked files, then files that only wait.
 */
#include "app/pages/sorting/sorting_review_rules.h"

#include "app/view_model/quick_move_tray.h"
#include "core/operations/refusal_texts.h"
#include "core/operations/run_report.h"

#include <QStringList>

#include <cmath>
#include <numbers>
#include <utility>

namespace kivo::SortingReviewRules {

QString executeLabel(int operations, bool undo, const std::vector<ValidationResult>& checks) {
    // With 5 operations of which 3 can run the label says 3; with none that can run it says 5, not
    // 0.
    const int running = QuickMoveTray::runnable(operations, checks);
    return (undo ? QStringLiteral("Hoàn tác ") : QStringLiteral("Sắp xếp ")) +
           QString::number(running > 0 ? running : operations) + QStringLiteral(" tệp");
}

bool canExecute(bool busy, int operations, const std::vector<ValidationResult>& checks) {
    return !busy && QuickMoveTray::runnable(operations, checks) > 0;
}

QString executeBlockedReason(bool busy, int operations, const std::vector<ValidationResult>& checks) {
    if (busy || operations == 0 || QuickMoveTray::runnable(operations, checks) > 0) {
        return {};
    }
    if (std::cmp_not_equal(checks.size(), operations)) {
        return QStringLiteral("Khay chưa được kiểm tra lại. Bấm “Quét lại” để kiểm tra rồi chạy.");
    }
    QStringList blocked;
    QStringList resting;
    QStringList awaitingFolder;
    for (const ValidationResult& check : checks) {
        const QString name = check.operation.source.name();
        // The two waiting cases are tested before the plain issue, so a check that matches one of
        // them is not listed as blocked even if it carries an issue.
        if (QuickMoveTray::held(check)) {
            resting << name;
        } else if (QuickMoveTray::waitsForFolder(check)) {
            awaitingFolder << name;
        } else if (check.issue) {
            blocked << name;
        }
    }
    // A single blocked file is enough to leave the waiting files out of the text.
    if (!blocked.isEmpty()) {
        return QStringLiteral("Chưa chạy được: ") + RunReport::files(blocked) +
               QStringLiteral(" bị chặn, lý do ở dòng của tệp. Bỏ chọn, đổi tên, hoặc xử lý lý do rồi quét lại.");
    }
    QStringList waits;
    if (!resting.isEmpty()) {
        waits << RefusalTexts::waitForRest(RunReport::files(resting), int(SafetyValidator::defaultStabilityInterval));
    }
    if (!awaitingFolder.isEmpty()) {
        waits << QStringLiteral("Chờ cấp quyền lại thư mục của ") + RunReport::files(awaitingFolder) + u'.';
    }
    return waits.join(u' ');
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
    // Page y grows downwards, so subtracting lifts the card. At p = 0.5 it is 90 points above the
    // chord's middle, turned 4° and scaled to 0.65.
    return FlightFrame{QPointF(chord.x(), chord.y() - 90 * std::sin(std::numbers::pi * p)), 24 * p - 8, 1 - 0.7 * p,
                       reduceMotion || p > 0.96 ? 0.0 : 1.0};
}

} // namespace kivo::SortingReviewRules

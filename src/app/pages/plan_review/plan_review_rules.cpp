/*
 * Decides what the plan review says and whether the plan may run, from the checked rows and the
 * names typed so far. pendingEdit() compares a typed name with the planned one, and canExecute()
 * refuses while such an edit or an issue is left on a row. executeBlockedReason() goes through the
 * same tests to put the refusal into words, so a new condition in one needs its counterpart in the
 * other. closeQuestion() names the files that closing would leave undone.
 */
#include "app/pages/plan_review/plan_review_rules.h"

#include "app/view_model/plan_outcome.h"
#include "app/view_model/quick_move_tray.h"
#include "core/operations/run_report.h"

#include <QStringList>

#include <algorithm>

namespace kivo::PlanReviewRules {

QString title(bool dryRun) {
    return dryRun ? QStringLiteral("Xem thử") : QStringLiteral("Duyệt thay đổi");
}

QString confirmMessage(bool dryRun) {
    return dryRun ? QStringLiteral("Đang ở chế độ Mô phỏng: Kivo chỉ kiểm tra các thay đổi trên, không di chuyển hay "
                                   "đổi tên tệp nào.")
                  : QStringLiteral("Tệp sẽ được di chuyển hoặc đổi tên như trên. Có thể hoàn tác nếu đường dẫn cũ "
                                   "còn trống.");
}

Counts counts(const std::vector<ValidationResult>& checks) {
    Counts counted;
    for (const ValidationResult& check : checks) {
        // The conditional picks one of the two counters itself, so the increment lands in
        // `counted`. Three rows with one issue among them give 2 ready and 1 blocked.
        ++(check.issue ? counted.blocked : counted.ready);
    }
    return counted;
}

QString plannedName(const PlannedOperation& operation) {
    return operation.destination.name();
}

QString currentName(const Uuid& id, const QString& planned, const TypedNames& names) {
    const auto typed = names.find(id);
    // An emptied field still counts as typed: the empty text is returned, not the planned name.
    return typed != names.end() ? typed->second : planned;
}

bool pendingEdit(const Uuid& id, const QString& planned, const TypedNames& names) {
    // Typing the planned name back ends the edit, even though the id is still in `names`.
    return currentName(id, planned, names) != planned;
}

bool offersKeepBoth(const QString& issue) {
    // Untranslated: words of the engine's own English refusals.
    return issue.contains(QLatin1String("conflict")) || issue.contains(QLatin1String("share a destination"));
}

bool keepBothEnabled(OperationType type) {
    return type != OperationType::undo;
}

bool canExecute(bool busy, const std::vector<ValidationResult>& checks, const TypedNames& names) {
    // The empty test is needed because none_of is true for an empty list, which would let a plan
    // without rows run.
    return !busy && !checks.empty() && std::ranges::none_of(checks, [&](const ValidationResult& check) {
        return check.issue.has_value() || pendingEdit(check.operation.id, plannedName(check.operation), names);
    });
}

QString executeBlockedReason(bool busy, const std::vector<ValidationResult>& checks, const TypedNames& names) {
    // Asking canExecute() here keeps the two in step: a reason is given only when the plan cannot
    // run, and none while busy.
    if (busy || canExecute(busy, checks, names)) {
        return {};
    }
    if (checks.empty()) {
        return QStringLiteral("Không còn thay đổi nào để thực hiện.");
    }
    QStringList typed;
    QStringList blocked;
    QStringList resting;
    for (const ValidationResult& check : checks) {
        const QString name = check.operation.source.name();
        // Independent of the test after it, so a file with both a typed name and an issue is named
        // in two of the sentences.
        if (pendingEdit(check.operation.id, plannedName(check.operation), names)) {
            typed << name;
        }
        // Tested before the issue, so a held file is said to be waiting and is not also listed as
        // blocked.
        if (QuickMoveTray::held(check)) {
            resting << name;
        } else if (check.issue) {
            blocked << name;
        }
    }
    QStringList reasons;
    if (!typed.isEmpty()) {
        reasons << QStringLiteral("Bấm “Cập nhật” để dùng tên vừa gõ cho ") + RunReport::files(typed) +
                       QStringLiteral(", hoặc gõ lại tên cũ.");
    }
    if (!blocked.isEmpty()) {
        reasons << QStringLiteral("Chưa thực hiện được: ") + RunReport::files(blocked) +
                       QStringLiteral(
                           " bị chặn, lý do ở dòng của tệp. Bỏ qua, hoặc xử lý lý do rồi bấm “Kiểm tra lại”.");
    }
    if (!resting.isEmpty()) {
        // The cast drops any fraction of the interval, so the text shows whole seconds.
        reasons << QStringLiteral("Chờ %1 đứng yên đủ %2 giây; Kivo tự kiểm tra lại.")
                       .arg(RunReport::files(resting))
                       .arg(int(SafetyValidator::defaultStabilityInterval));
    }
    return reasons.join(u' ');
}

QString closeQuestion(const std::vector<ValidationResult>& checks, LeftBy leftBy) {
    QStringList left;
    std::vector<PlannedOperation> operations;
    // Names and operations are collected in one pass: the names list the files, the operations let
    // runName() word the interrupted run.
    for (const ValidationResult& check : checks) {
        left << check.operation.source.name();
        operations.push_back(check.operation);
    }
    // Rows a run never reached were not refused: nothing was tried on them yet.
    const QString why =
        leftBy == LeftBy::refusal
            ? QStringLiteral("Lượt vừa chạy chưa thực hiện được ")
            : QStringLiteral("Lượt %1 trước bị gián đoạn khi chưa làm tới ").arg(PlanOutcome::runName(operations));
    return why + RunReport::files(left) +
           QStringLiteral(". Đóng lúc này sẽ bỏ các thay đổi đó; tệp vẫn ở nguyên chỗ cũ.");
}

} // namespace kivo::PlanReviewRules

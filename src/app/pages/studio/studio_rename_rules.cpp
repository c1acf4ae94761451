/*
 * Decides what the two rename tools show and allow, working on its arguments and keeping no state.
 * The inline form turns typed text into a rule with drafted, gets its name from expectedName, and
 * has ready and notReadyReason compare the reviewed plan with that name. The batch tool gets its
 * whole answer from batchRename. Both take names from FolderNaming::name and catch its KivoError
 * here, so a rule that makes no name ends as an absent name or a refusal text.
 */
#include "app/pages/studio/studio_rename_rules.h"

#include "core/base/errors.h"
#include "core/studio/folder_naming.h"

#include <algorithm>

namespace kivo::StudioRenameRules {

namespace {

// The space the rows below the picture take, and the undo button when it is shown.
constexpr double rowsBelow = 270;
constexpr double undoRow = 38;
constexpr double largestImageArea = 145;
constexpr double smallestImageArea = 96;

std::optional<QString> nameFor(const FolderNamingRule& rule, const QString& extension) {
    try {
        return FolderNaming::name(rule, rule.nextNumber, extension);
    } catch (const KivoError&) {
        // A rule that makes no name shows no name; the review reports why.
        return std::nullopt;
    }
}

} // namespace

double imageAreaHeight(double offered, bool canUndoTrash) {
    // With 400 offered, 130 is left without the undo button; with it 400 - 270 - 38 = 92, which
    // the clamp raises to 96.
    const double left = offered - rowsBelow - (canUndoTrash ? undoRow : 0);
    return std::clamp(left, smallestImageArea, largestImageArea);
}

std::optional<RulePart> rulePart(const QString& name) {
    if (name == QLatin1String("job")) return RulePart::job;
    if (name == QLatin1String("purpose")) return RulePart::purpose;
    if (name == QLatin1String("detail")) return RulePart::detail;
    return std::nullopt;
}

FolderNamingRule drafted(const FolderNamingRule& current, RulePart part, const QString& typed) {
    FolderNamingRule rule = current;
    switch (part) {
    case RulePart::job:
        rule.job = typed;
        break;
    case RulePart::purpose:
        rule.purpose = typed;
        break;
    case RulePart::detail:
        rule.detail = typed;
        break;
    }
    rule.nextNumber = 1;
    return rule;
}

std::optional<QString> expectedName(const FolderNamingRule& rule, const FileRecord& file) {
    return nameFor(rule, extensionOf(file.filename()));
}

bool isPlanOf(const std::optional<OperationPlan>& plan, const FileRecord& file) {
    // The emptiness test has to come before front(), which is undefined on an empty vector. Only
    // the first operation is compared.
    return plan && !plan->operations.empty() && plan->operations.front().source == file.url;
}

std::optional<QString> planTargetName(const OperationPlan& plan) {
    if (plan.operations.empty()) return std::nullopt;
    return plan.operations.front().destination.name();
}

QStringList issues(const std::vector<ValidationResult>& checks) {
    QStringList list;
    for (const ValidationResult& check : checks) {
        if (check.issue) list.append(*check.issue);
    }
    return list;
}

bool ready(const std::optional<OperationPlan>& plan, const std::vector<ValidationResult>& checks,
           const FileRecord& file, const std::optional<QString>& expected) {
    // none_of is true for an empty list, so a plan without checks would pass as free of issues if
    // it were not turned away here.
    if (!isPlanOf(plan, file) || checks.empty()) return false;
    const bool clean = std::none_of(checks.begin(), checks.end(), [](const ValidationResult& c) { return c.issue; });
    // The dereference relies on isPlanOf above, which holds only for a plan that is set.
    return clean && planTargetName(*plan) == expected;
}

QString notReadyReason(const std::optional<OperationPlan>& plan, const std::vector<ValidationResult>& checks,
                       const FileRecord& file, const std::optional<QString>& expected) {
    // The order matters: isPlanOf is tested first, so planTargetName is reached only with a plan
    // that is set.
    if (!isPlanOf(plan, file) || !issues(checks).isEmpty() || !expected || planTargetName(*plan) == expected) {
        return {};
    }
    return QStringLiteral("Tên đã sửa sau khi duyệt. Nhấn Enter hoặc “Sửa tên / xem lại” để duyệt tên mới.");
}

std::optional<QString> nextID(const std::vector<FileRecord>& filtered, const FileRecord& file) {
    const auto found = std::find_if(filtered.begin(), filtered.end(),
                                    [&](const FileRecord& record) { return record.id() == file.id(); });
    // The first test guards the second, since std::next must not be applied to the end. In a list
    // a, b, c the file b gives c, while c gives none.
    if (found == filtered.end() || std::next(found) == filtered.end()) return std::nullopt;
    return std::next(found)->id();
}

BatchRename batchRename(const FolderNamingRule& rule, const std::vector<FileRecord>& selection, bool project,
                        const std::optional<FilePath>& folder) {
    BatchRename batch;
    QString refusal;
    try {
        batch.preview =
            FolderNaming::name(rule, rule.nextNumber,
                               selection.empty() ? QStringLiteral("png") : extensionOf(selection.front().filename()));
    } catch (const KivoError& error) {
        // A throw leaves the preview absent, so a filled refusal and a missing name go together.
        refusal = error.message();
    }
    batch.canRemember = folder && batch.preview;
    batch.canReview = batch.canRemember && !selection.empty();
    if (batch.canReview) {
        return batch;
    }
    // Asked from the widest choice to the narrowest, so only the first missing step is named. The
    // last branch is reached with project, folder and name all present, which leaves an empty
    // selection as the cause.
    if (!project) {
        batch.reviewBlockedReason =
            QStringLiteral("Chọn một dự án ở trên: đổi tên hàng loạt đặt tên theo mẫu của một thư mục trong dự án.");
    } else if (!folder) {
        batch.reviewBlockedReason =
            QStringLiteral("Chọn một thư mục con ở trên (không phải “Tất cả thư mục”): mỗi thư mục có mẫu tên riêng.");
    } else if (!batch.preview) {
        batch.reviewBlockedReason = refusal;
    } else {
        batch.reviewBlockedReason = QStringLiteral("Chọn tệp bên dưới để đặt tên mới.");
    }
    return batch;
}

} // namespace kivo::StudioRenameRules

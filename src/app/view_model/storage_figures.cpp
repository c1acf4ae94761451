/*
 * Writes the Vietnamese texts for the app's storage use and for the review of temporary folders to
 * delete. The functions are pure: they read a usage measurement or a cleanup plan and return text
 * or rows, keeping no state. `figures` gathers the amounts and the lines of usageLines for the
 * section, while reviewRows builds the review's list out of candidateTitle, retainedReason and
 * retainedHeading.
 */
#include "app/view_model/storage_figures.h"

#include "app/view_model/view_rows.h"
#include "core/text/byte_count.h"
#include "core/translation/translation.h"

#include <algorithm>

namespace kivo::StorageFigures {

namespace {
// More problems than this would push the buttons below the fold; the first ones say enough.
constexpr qsizetype shownIssues = 3;
} // namespace

QString candidateTitle(const AppTempCandidate& candidate) {
    const auto archive = std::ranges::find_if(
        candidate.files, [](const FileRecord& file) { return file.fileExtension() == QLatin1String("zip"); });
    return archive != candidate.files.end() ? archive->filename() : QStringLiteral("Thư mục tạm trống");
}

QString summaryLine(const AppTempCleanupPlan& plan) {
    return QString::number(plan.candidates.size()) + QStringLiteral(" thư mục tạm · ") +
           ByteCount::fileText(plan.usage.reclaimableBytes);
}

QStringList usageLines(const AppStorageUsage& usage) {
    QStringList lines;
    if (!usage.complete) {
        lines.append(QStringLiteral("Chưa đo được toàn bộ ZIP tạm. Tạm dừng tạo ZIP mới."));
    }
    if (usage.retainedFolders >= 1) {
        lines.append(QString::number(usage.retainedFolders) +
                     QStringLiteral(" thư mục tạm được giữ lại để kiểm tra hoặc khôi phục."));
    }
    // QList::first(n) requires n to be no more than the size, hence the min: five issues give
    // three lines, one issue gives one.
    for (const QString& issue : usage.issues.first(std::min(usage.issues.size(), shownIssues))) {
        lines.append(kivoMessageVietnamese(issue));
    }
    return lines;
}

Figures figures(const AppStorageUsage& usage) {
    // The values fill the members of Figures in declaration order. The first three are all
    // QString, so swapping two of them, here or in the class, would compile and show the wrong
    // amounts.
    return {ByteCount::fileText(usage.recordsBytes), ByteCount::fileText(usage.temporaryBytes),
            ByteCount::fileText(usage.reclaimableBytes), usageLines(usage)};
}

QString retainedReason(AppTempRetained::Reason reason) {
    // Shared ending for the reasons the user has to look into by hand; awaitingReconciliation
    // carries its own advice instead, to grant the export folder again.
    const QString look = QStringLiteral(": hãy mở thư mục dữ liệu Kivo để tự kiểm tra");
    switch (reason) {
    case AppTempRetained::Reason::awaitingReconciliation:
        return QStringLiteral("chờ Kivo đối chiếu một lượt bàn giao dở dang: hãy cấp quyền lại thư mục xuất");
    case AppTempRetained::Reason::changedArchive:
        return QStringLiteral("ZIP tạm đã bị sửa sau khi Kivo tạo") + look;
    case AppTempRetained::Reason::foreignFiles:
        return QStringLiteral("có tệp không do Kivo tạo") + look;
    case AppTempRetained::Reason::notAStage:
        return QStringLiteral("không phải thư mục tạm của Kivo") + look;
    case AppTempRetained::Reason::unreadable:
        return QStringLiteral("Kivo không đọc được hết") + look;
    }
    // Reached only by a value outside the cases above, which gives an empty text.
    return {};
}

QString retainedHeading(const AppTempCleanupPlan& plan) {
    std::uint64_t bytes = 0;
    for (const AppTempRetained& entry : plan.retained) {
        // An entry that was not measured adds 0, so the total covers the measured ones only, while
        // the count covers them all: 100 bytes, an unmeasured entry and 50 bytes make three
        // folders and 150 bytes.
        bytes += entry.bytes.value_or(0);
    }
    return QString::number(plan.retained.size()) + QStringLiteral(" thư mục tạm được giữ lại · ") +
           ByteCount::fileText(bytes);
}

QString nothingToDelete(const AppTempCleanupPlan& plan) {
    if (!plan.candidates.empty()) {
        return {};
    }
    // With no candidates, the text tells apart a plan that is empty altogether from one whose
    // entries are all retained, where the rows give the reasons.
    return plan.retained.empty() ? QStringLiteral("Không có tệp tạm nào để xóa.")
                                 : QStringLiteral("Không có tệp tạm nào xóa được: mỗi mục giữ lại có ghi lý do.");
}

// These names match the keys reviewRows writes into each row, so change both together. The extern
// declaration in the header gives this const external linkage; without it the list would be
// private to this file.
const QByteArrayList reviewRoles{"id", "title", "folder", "detail", "heading"};

QList<QVariantMap> reviewRows(const AppTempCleanupPlan& plan) {
    QList<QVariantMap> rows;
    for (const AppTempCandidate& candidate : plan.candidates) {
        // Candidates get an empty detail and heading rather than none, so each row has the same
        // five keys.
        rows.append({{QStringLiteral("id"), candidate.id()},
                     {QStringLiteral("title"), candidateTitle(candidate)},
                     {QStringLiteral("folder"), ViewRows::folderName(candidate.directory.path())},
                     {QStringLiteral("detail"), QString()},
                     {QStringLiteral("heading"), QString()}});
    }
    for (const AppTempRetained& entry : plan.retained) {
        // The title falls back in steps: the archive's name if there is one, then the entry's own
        // name if it is not a staging folder, else a general label.
        const QString title = !entry.archiveName.isEmpty()                         ? entry.archiveName
                              : entry.reason == AppTempRetained::Reason::notAStage ? entry.entry.name()
                                                                                   : QStringLiteral("Thư mục tạm");
        const QString size = entry.bytes ? ByteCount::fileText(*entry.bytes) : QStringLiteral("chưa đo được");
        // The heading goes to the first retained entry, found by comparing addresses. This works
        // because the loop binds `entry` by reference; with a copy the addresses would never match
        // and the heading would vanish. Calling front() is valid here, as the loop body runs only
        // when `retained` has an entry.
        rows.append(
            {{QStringLiteral("id"), entry.id()},
             {QStringLiteral("title"), title},
             {QStringLiteral("folder"), ViewRows::folderName(entry.entry.path())},
             {QStringLiteral("detail"), size + QStringLiteral(" · ") + retainedReason(entry.reason)},
             {QStringLiteral("heading"), &entry == &plan.retained.front() ? retainedHeading(plan) : QString()}});
    }
    return rows;
}

} // namespace kivo::StorageFigures

#include "moc_storage_figures.cpp"

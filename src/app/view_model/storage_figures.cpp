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
    for (const QString& issue : usage.issues.first(std::min(usage.issues.size(), shownIssues))) {
        lines.append(kivoMessageVietnamese(issue));
    }
    return lines;
}

Figures figures(const AppStorageUsage& usage) {
    return {ByteCount::fileText(usage.recordsBytes), ByteCount::fileText(usage.temporaryBytes),
            ByteCount::fileText(usage.reclaimableBytes), usageLines(usage)};
}

const QByteArrayList reviewRoles{"id", "title", "folder"};

QList<QVariantMap> reviewRows(const AppTempCleanupPlan& plan) {
    QList<QVariantMap> rows;
    for (const AppTempCandidate& candidate : plan.candidates) {
        rows.append({{QStringLiteral("id"), candidate.id()},
                     {QStringLiteral("title"), candidateTitle(candidate)},
                     {QStringLiteral("folder"), ViewRows::folderName(candidate.directory.path())}});
    }
    return rows;
}

} // namespace kivo::StorageFigures

#include "moc_storage_figures.cpp"

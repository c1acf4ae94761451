#include "app/view_model/dry_run_report.h"

#include <QStringList>

#include <algorithm>

namespace kivo::DryRunReport {

namespace {

const QString separator = QStringLiteral(" / ");
const QString arrow = QStringLiteral(" → ");
const QString nothingChanged = QStringLiteral("Mô phỏng xong, chưa thay đổi tệp nào.");
const QString wouldSort = QStringLiteral(" Khi chạy thật, Kivo sẽ xếp ");
const QString wouldUndo = QStringLiteral(" Khi chạy thật, Kivo sẽ hoàn tác ");
const QString filesColon = QStringLiteral(" tệp:");
const QString noneWould = QStringLiteral(" Chưa có tệp nào chạy được.");
const QString notRunnableSuffix = QStringLiteral(" tệp chưa chạy được; lý do ở từng dòng trong khay duyệt.");
const QString runForReal = QStringLiteral("Chuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này.");

} // namespace

QString row(const PlannedOperation& operation, const std::vector<Project>& projects) {
    const FilePath& destination = operation.destination;
    const FilePath folder = destination.parent();
    const auto holder = std::find_if(projects.begin(), projects.end(), [&](const Project& project) {
        return folder.isWithin(project.destinationFolder);
    });
    QStringList place;
    if (holder != projects.end()) {
        place << holder->name;
        place += folder.components().mid(holder->destinationFolder.components().size());
    } else {
        place << folder.name();
    }
    place << destination.name();
    return operation.source.name() + arrow + place.join(separator);
}

QString text(const std::vector<ValidationResult>& checks, const std::vector<Project>& projects) {
    QStringList lines;
    QStringList rows;
    bool undo = false;
    for (const ValidationResult& check : checks) {
        if (!check.issue) {
            rows << row(check.operation, projects);
            undo = undo || check.operation.type == OperationType::undo;
        }
    }
    const qsizetype blocked = qsizetype(checks.size()) - rows.size();
    if (rows.isEmpty()) {
        lines << nothingChanged + noneWould;
    } else {
        lines << nothingChanged + (undo ? wouldUndo : wouldSort) + QString::number(rows.size()) + filesColon;
        lines += rows;
    }
    if (blocked > 0) {
        lines << QString::number(blocked) + notRunnableSuffix;
    }
    if (!rows.isEmpty()) {
        lines << runForReal;
    }
    return lines.join(u'\n');
}

} // namespace kivo::DryRunReport

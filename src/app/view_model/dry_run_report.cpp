/*
 * Builds the text that tells what a dry run would have done. One pass splits the checks into rows
 * for operations without an issue and a remainder that is only counted, and notes which kinds of
 * operation occur. The headline, the rows and the closing hint then depend on those results and on
 * where the text is shown.
 */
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
const QString filesBelow = QStringLiteral(" tệp như các dòng bên dưới.");
const QString noneWould = QStringLiteral(" Chưa có tệp nào chạy được.");
const QString wouldRename = QStringLiteral(" Khi chạy thật, Kivo sẽ đổi tên ");
const QString notRunnableInTray = QStringLiteral(" tệp chưa chạy được; lý do ở từng dòng trong khay duyệt.");
const QString notRunnableBelow = QStringLiteral(" tệp chưa chạy được; lý do ở từng dòng bên dưới.");
const QString runForReal = QStringLiteral("Chuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này.");

} // namespace

QString row(const PlannedOperation& operation, const std::vector<Project>& projects) {
    const FilePath& destination = operation.destination;
    const FilePath folder = destination.parent();
    // The first match wins, so the order of `projects` decides when project folders nest.
    const auto holder = std::find_if(projects.begin(), projects.end(), [&](const Project& project) {
        return folder.isWithin(project.destinationFolder);
    });
    QStringList place;
    if (holder != projects.end()) {
        place << holder->name;
        // Drops the components that the project's folder accounts for: with 3 of them and 5 in the
        // file's folder, the last two follow the project's name.
        place += folder.components().mid(holder->destinationFolder.components().size());
    } else {
        place << folder.name();
    }
    place << destination.name();
    return operation.source.name() + arrow + place.join(separator);
}

QString text(const std::vector<ValidationResult>& checks, const std::vector<Project>& projects, Where where) {
    QStringList lines;
    QStringList rows;
    bool undo = false;
    // Holds until a runnable operation is something other than a rename. It also stays true when
    // nothing is runnable, but the wording it picks is not used then.
    bool renames = true;
    for (const ValidationResult& check : checks) {
        if (!check.issue) {
            rows << row(check.operation, projects);
            undo = undo || check.operation.type == OperationType::undo;
            renames = renames && check.operation.type == OperationType::rename;
        }
    }
    // One undo is enough for the undo wording, while the rename wording needs every runnable
    // operation to be a rename: two renames and one sort read as sorting.
    const QString& would = undo ? wouldUndo : renames ? wouldRename : wouldSort;
    // 5 checks with 3 rows leave 2 blocked.
    const qsizetype blocked = qsizetype(checks.size()) - rows.size();
    if (rows.isEmpty()) {
        lines << nothingChanged + noneWould;
    } else {
        // The sheet's own rows show each one already.
        if (where != Where::sheet) {
            lines << nothingChanged + would + QString::number(rows.size()) + filesColon;
            lines += rows;
        } else {
            lines << nothingChanged + would + QString::number(rows.size()) + filesBelow;
        }
    }
    if (blocked > 0) {
        lines << QString::number(blocked) + (where == Where::tray ? notRunnableInTray : notRunnableBelow);
    }
    if (!rows.isEmpty()) {
        lines << runForReal;
    }
    return lines.join(u'\n');
}

} // namespace kivo::DryRunReport

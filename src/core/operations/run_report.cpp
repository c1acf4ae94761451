/*
 * Turns the outcome of a run into lines for the user. Problems go through lines(), which takes the
 * file's name out of each reason, gathers equal reasons into groups and writes the groups in order
 * of first appearance. Phrases that count and name files come from named(), which files() calls
 * with its own noun, and the reconciliation sentences wrap such a phrase in fixed text.
 */
#include "core/operations/run_report.h"

#include <QHash>

#include <algorithm>

namespace kivo::RunReport {

namespace {

const QString separator = QStringLiteral(": ");

struct Group {
    QString reason;
    QStringList files;
    bool alone = false; // the reason names its file itself
};

// The reason without the file's own name where the name only says which file it is about.
QString withoutName(const QString& reason, const QString& file) {
    // With file "a.png", both "a.png: busy" and "busy: a.png" become "busy", so they can share a
    // group with other files.
    const QString prefix = file + separator;
    if (reason.startsWith(prefix)) {
        return reason.sliced(prefix.size());
    }
    const QString suffix = separator + file;
    if (reason.endsWith(suffix)) {
        return reason.first(reason.size() - suffix.size());
    }
    return reason;
}

} // namespace

QString files(const QStringList& names) {
    return named(names, QStringLiteral("tệp"));
}

QString named(const QStringList& names, const QString& noun) {
    if (names.size() == 1) {
        return noun + u' ' + names.front();
    }
    QString list = names.first(std::min<qsizetype>(names.size(), namedFiles)).join(QStringLiteral(", "));
    if (names.size() > namedFiles) {
        // Seven names give five written out and "và 2 tệp khác".
        list += QStringLiteral(" và %1 %2 khác").arg(names.size() - namedFiles).arg(noun);
    }
    // The noun and list are filled in by one call, so a "%2" or "%3" inside a file name stays as
    // it is.
    return QStringLiteral("%1 %2 (%3)").arg(names.size()).arg(noun, list);
}

QStringList lines(const std::vector<Problem>& problems) {
    std::vector<Group> groups;
    QHash<QString, std::size_t> byReason;
    for (const Problem& problem : problems) {
        const QString reason = withoutName(problem.reason, problem.file);
        // Every string contains the empty one, so without the first test a problem with no file
        // would always stand alone.
        if (!problem.file.isEmpty() && reason.contains(problem.file)) {
            groups.push_back(Group{reason, {problem.file}, true});
            continue;
        }
        auto found = byReason.constFind(reason);
        if (found == byReason.constEnd()) {
            // The size taken before the push is the new group's index; an index stays valid when
            // the vector reallocates.
            found = byReason.insert(reason, groups.size());
            groups.push_back(Group{reason, {}, false});
        }
        groups[*found].files << problem.file;
    }
    QStringList result;
    for (const Group& group : groups) {
        if (group.alone) {
            result << group.reason;
        } else {
            result << (group.files.size() == 1 ? group.files.front() : files(group.files)) + separator + group.reason;
        }
    }
    return result;
}

QString recovered(const QStringList& names) {
    return QStringLiteral("Kivo đã dừng giữa chừng nhưng ") + files(names) +
           QStringLiteral(" đã chuyển xong; nhật ký đã ghi nhận.");
}

QString notRun(const QStringList& names) {
    return QStringLiteral("Bị gián đoạn trước khi tới lượt: ") + files(names) +
           QStringLiteral(" vẫn ở chỗ cũ, chưa thay đổi gì.");
}

QString interrupted(const QStringList& names) {
    return QStringLiteral("Bị gián đoạn: ") + files(names) +
           QStringLiteral(" chưa rõ đã chuyển hay đổi tên xong chưa. Kivo không tự làm lại; hãy kiểm tra nơi cũ và "
                          "nơi mới.");
}

QString reconnect(const QStringList& names) {
    return QStringLiteral("Cấp quyền lại thư mục để Kivo đối chiếu ") + files(names) + u'.';
}

} // namespace kivo::RunReport

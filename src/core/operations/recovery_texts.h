#pragma once

#include "core/operations/run_report.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a start tells of the journal it could not read whole, and of a batch it lost that the disk
// gave back. Each says what the user can still do from Kivo and what not.
namespace kivo::RecoveryTexts {

// The journal's log ended in bytes that could not be read, copied to `aside`: the runs after the last
// one the journal still holds (run at `lastKept`, "15/12/2026 14:05"; none when it holds none) may be
// missing from History, and a run missing there cannot be undone from Kivo. Their files stay where
// the runs left them.
inline QString unreadJournal(const QString& aside, const std::optional<QString>& lastKept) {
    const QString which =
        lastKept ? QStringLiteral("Các lượt chạy sau ") + *lastKept : QStringLiteral("Các lượt chạy gần đây");
    return QStringLiteral("Nhật ký thao tác tệp có phần không đọc được (đã giữ lại trong ") + aside +
           QStringLiteral("). ") + which +
           QStringLiteral(" có thể không có trong Lịch sử nên không hoàn tác được từ Kivo; tệp vẫn ở nơi "
                          "lượt chạy đã để.");
}

// A handoff whose archive's publication the program did not see to its end, and what became of it
// (a RunReport line naming the archive).
inline QString interruptedHandoff(const QString& settled) {
    return QStringLiteral("Lượt bàn giao trước bị gián đoạn. ") + settled;
}

// Handoffs a start found cut short before their archives reached the export folder: nothing was
// exported, and the project was only ever read.
inline QString unpublishedHandoff(const QStringList& names) {
    return interruptedHandoff(QStringLiteral("Chưa xuất ") + RunReport::files(names) +
                              QStringLiteral("; dự án vẫn nguyên vẹn, hãy bàn giao lại khi cần."));
}

// The end of a line that offers the undo of the batch it is about.
inline const QString undoOffer = QStringLiteral("; có thể hoàn tác lượt này.");

// A batch the journal lost, whose moves the session had saved, found done on the disk.
inline QString recoveredBatch(const QStringList& names) {
    return QStringLiteral("Nhật ký đã mất lượt chạy này, nhưng Kivo tìm thấy ") + RunReport::files(names) +
           QStringLiteral(" ở nơi mới và đã ghi lại vào Lịch sử") + undoOffer;
}

// What stays true of a line once its batch can no longer be undone: the line without its offer of the
// undo; none for a line that offers none.
inline std::optional<QString> withoutUndoOffer(const QString& line) {
    if (!line.endsWith(undoOffer)) {
        return std::nullopt;
    }
    return line.chopped(undoOffer.size()) + u'.';
}

} // namespace kivo::RecoveryTexts

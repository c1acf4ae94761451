#pragma once

#include "core/operations/run_report.h"

#include <QString>
#include <QStringList>

// What an undo says of a folder its batch had created: why the folder stays (written into the
// removal's journal entry, naming the folder), and, when a restart finished an undo that was cut
// short, what became of its folders: one line for those removed and one for each reason some stay,
// each counting and naming its folders.
namespace kivo::FolderRemovalTexts {

// Why a folder stays, after "Chưa xóa thư mục <name>: ".
// Something was put into the folder since, or another item took its name.
inline const QString notEmptyReason = QStringLiteral("thư mục không còn trống nên được giữ nguyên.");
// None of the files the batch moved into place was moved back.
inline const QString nothingUndoneReason = QStringLiteral("chưa hoàn tác tệp nào của lượt đã tạo thư mục này.");
// Its folder is no longer granted, or it has become a granted folder itself.
inline const QString outOfReachReason =
    QStringLiteral("thư mục này hoặc thư mục chứa nó không còn thuộc phạm vi được cấp quyền.");
// The undo was cut short before it moved back a file the batch had put there.
inline const QString stillHoldsReason =
    QStringLiteral("thư mục vẫn chứa tệp mà lần hoàn tác bị gián đoạn chưa kịp chuyển về.");

inline QString kept(const QString& folder, const QString& reason) {
    return QStringLiteral("Chưa xóa thư mục ") + folder + QStringLiteral(": ") + reason;
}
inline QString notEmpty(const QString& folder) {
    return kept(folder, notEmptyReason);
}
inline QString nothingUndone(const QString& folder) {
    return kept(folder, nothingUndoneReason);
}
inline QString outOfReach(const QString& folder) {
    return kept(folder, outOfReachReason);
}
inline QString stillHolds(const QString& folder) {
    return kept(folder, stillHoldsReason);
}

// A restart finished the removals that an undo cut short had left: "Đã xóa 126 thư mục trống (A, B, C,
// D, E và 121 thư mục trống khác) mà lần hoàn tác bị gián đoạn chưa kịp xóa."
inline QString finished(const QStringList& folders) {
    return QStringLiteral("Đã xóa ") + RunReport::named(folders, QStringLiteral("thư mục trống")) +
           QStringLiteral(" mà lần hoàn tác bị gián đoạn chưa kịp xóa.");
}
// The folders a restart kept for one reason.
inline QString keptAll(const QStringList& folders, const QString& reason) {
    return QStringLiteral("Chưa xóa ") + RunReport::named(folders, QStringLiteral("thư mục")) + QStringLiteral(": ") +
           reason;
}

} // namespace kivo::FolderRemovalTexts

#pragma once

#include <QString>

// What an undo says of a folder its batch had created: why the folder stays (written into the
// removal's journal entry), and, when a restart finished an undo that was cut short, what became of
// the folder. Each names the folder.
namespace kivo::FolderRemovalTexts {

// Something was put into the folder since, or another item took its name.
inline QString notEmpty(const QString& folder) {
    return QStringLiteral("Chưa xóa thư mục ") + folder +
           QStringLiteral(": thư mục không còn trống nên được giữ nguyên.");
}
// None of the files the batch moved into place was moved back.
inline QString nothingUndone(const QString& folder) {
    return QStringLiteral("Chưa xóa thư mục ") + folder +
           QStringLiteral(": chưa hoàn tác tệp nào của lượt đã tạo thư mục này.");
}
// Its folder is no longer granted, or it has become a granted folder itself.
inline QString outOfReach(const QString& folder) {
    return QStringLiteral("Chưa xóa thư mục ") + folder +
           QStringLiteral(": thư mục này hoặc thư mục chứa nó không còn thuộc phạm vi được cấp quyền.");
}
// A restart finished the removal that an undo cut short had left.
inline QString finished(const QString& folder) {
    return QStringLiteral("Đã xóa thư mục trống ") + folder +
           QStringLiteral(" mà lần hoàn tác bị gián đoạn chưa kịp xóa.");
}

} // namespace kivo::FolderRemovalTexts

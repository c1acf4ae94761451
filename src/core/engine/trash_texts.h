#pragma once

#include <QString>

// The Trash messages that send the user to the file manager to finish a restore by hand, each kept
// once here.
namespace kivo::TrashTexts {

inline QString fileTrashed(const QString& filename) {
    return QStringLiteral("Đã đưa ") + filename +
           QStringLiteral(" vào Thùng rác. Khôi phục trong trình quản lý tệp nếu cần.");
}

inline QString projectTrashed(const QString& projectName) {
    return QStringLiteral("Đã chuyển cả thư mục ") + projectName +
           QStringLiteral(" vào Thùng rác. Khôi phục trong trình quản lý tệp, rồi quét lại để nhận job.");
}

inline QString trashedFileChanged() {
    return QStringLiteral("Tệp trong Thùng rác đã thay đổi. Khôi phục bằng trình quản lý tệp nhé.");
}

inline QString originalNameTaken() {
    return QStringLiteral("Tên cũ đã có tệp khác. Khôi phục bằng trình quản lý tệp để chọn tên mới.");
}

} // namespace kivo::TrashTexts

#pragma once

#include <QString>

// What the user reads when the keyring cannot give, keep or drop the model key. Each text is kept once
// here, so that every key store says the same. The keyring's own messages never reach the user.
namespace kivo::AIKeyTexts {

inline QString unavailable() {
    return QStringLiteral(
        "Không đọc được khóa AI trong kho khóa. Hãy mở khóa máy tính rồi lưu lại khóa trong Cài đặt.");
}

inline QString couldNotUpdate() {
    return QStringLiteral("Không cập nhật được khóa AI trong kho khóa.");
}

// A locked or missing keyring is what makes a first save fail here; the key for this session only
// still works without one.
inline QString couldNotSave() {
    return QStringLiteral(
        "Không lưu được khóa AI vào kho khóa. Hãy kiểm tra kho khóa đã mở khóa, hoặc chỉ dùng khóa trong phiên này.");
}

inline QString couldNotRemove() {
    return QStringLiteral("Không xóa được khóa AI khỏi kho khóa.");
}

// Forgetting the key went as far as it could: the key held for the session is gone and online AI is
// off, but the keyring kept its item.
inline QString forgetLeftStoredKey() {
    return QStringLiteral("Đã bỏ khóa trong phiên và tắt AI trực tuyến. Chưa xóa được khóa khỏi kho khóa; khóa đã lưu "
                          "trước đó có thể vẫn còn. Hãy kiểm tra trình quản lý kho khóa trên máy tính.");
}

} // namespace kivo::AIKeyTexts

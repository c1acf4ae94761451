#pragma once

#include <QString>

// What the user reads when no preview for the model can be made, and what the panel for an exported
// picture says. Each text is kept once here, so that the previews and the engine say the same.
namespace kivo::AIPreviewTexts {

inline QString unsupportedFile() {
    return QStringLiteral("Ảnh xem trước cho AI nhận ảnh thường đến 50 MB và tệp thiết kế PSD/AI đến 2 GB. Với tệp "
                          "PSB, tệp quá lớn hoặc không hỗ trợ, hãy đính kèm ảnh PNG/JPG đã xuất.");
}

inline QString noDesignPreview() {
    return QStringLiteral("Không tạo được ảnh xem trước của tệp thiết kế. Hãy xuất PNG/JPG rồi đính kèm.");
}

inline QString designTimedOut() {
    return QStringLiteral("Tạo ảnh xem trước quá lâu. Hãy đính kèm ảnh PNG/JPG đã xuất.");
}

inline QString noImagePreview() {
    return QStringLiteral("Không tạo được ảnh xem trước.");
}

inline QString tooLargeOrUnavailable() {
    return QStringLiteral("Ảnh xem trước cho AI quá lớn hoặc không tạo được.");
}

inline QString noPixels() {
    return QStringLiteral("Không chuẩn bị được điểm ảnh cho ảnh xem trước.");
}

inline QString overOneMegabyte() {
    return QStringLiteral("Ảnh xem trước vượt 1 MB. Hãy đính kèm ảnh đã xuất nhỏ hơn.");
}

inline QString exportTooLarge() {
    return QStringLiteral("Hãy chọn ảnh PNG/JPG dưới 20 MB.");
}

inline QString exportChanged() {
    return QStringLiteral("Ảnh đã xuất bị thay đổi trong lúc tạo ảnh xem trước.");
}

// The panel in which the user picks an exported picture: its default button and its message.
inline QString exportPanelPrompt() {
    return QStringLiteral("Dùng ảnh này");
}

inline QString exportPanelMessage() {
    return QStringLiteral("Chọn ảnh PNG/JPG của thiết kế. Chỉ gửi ảnh thu nhỏ, không gửi tệp thiết kế gốc.");
}

} // namespace kivo::AIPreviewTexts

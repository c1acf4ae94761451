/*
 * Turns the outcome of styling a folder, whose icon and label are judged apart, into one
 * Vietnamese line for the user. Both functions test for failures first, so the success text is
 * reached only when both parts were done.
 */
#include "app/view_model/folder_styling_texts.h"

namespace kivo::FolderStylingTexts {

QString restyled(const FolderStyling::Outcome& outcome, bool iconsSupported) {
    // A desktop without folder icons still shows the label where its file manager shows labels.
    if (!outcome.icon && !iconsSupported && outcome.label) {
        return QStringLiteral("⚠️ Đã ghi nhãn màu lên thư mục, nhưng trình quản lý tệp "
                              "trên máy này không hỗ trợ icon thư mục riêng.");
    }
    // Reached without an icon either where the desktop supports folder icons or where the label
    // failed too.
    if (!outcome.icon) {
        return QStringLiteral("⚠️ Không thể đổi màu folder trong trình quản lý tệp.");
    }
    if (!outcome.label) {
        return QStringLiteral("⚠️ Đã đổi icon folder nhưng không ghi được nhãn màu lên thư mục "
                              "(thư mục chỉ cho đọc, bị khóa hoặc ổ đĩa không hỗ trợ nhãn).");
    }
    return QStringLiteral("✓ Đã đổi màu folder trong trình quản lý tệp thành công!");
}

QString restored(const FolderStyling::Outcome& outcome) {
    if (!outcome.icon) {
        return QStringLiteral("⚠️ Không thể khôi phục.");
    }
    // The icon is back by now, so only the label can still be lacking.
    if (!outcome.label) {
        return QStringLiteral(
            "⚠️ Đã khôi phục icon gốc nhưng không gỡ được nhãn màu khỏi thư mục "
            "(thư mục chỉ cho đọc, bị khóa hoặc ổ đĩa không hỗ trợ nhãn).");
    }
    return QStringLiteral("✓ Đã khôi phục icon gốc trong trình quản lý tệp.");
}

} // namespace kivo::FolderStylingTexts

pragma Singleton
import QtQml

// The texts that name the desktop's own facilities (its file manager), each kept once here so that a
// change of words happens in one place. The pages add theirs as they come.
QtObject {
    // The project editor.
    readonly property string stickerStudioSubtitle: "Dán sticker vui nhộn, xoay nghiêng, đổi màu và dán trực tiếp vào trình quản lý tệp"
    readonly property string folderTagPrefix: "Tag trong trình quản lý tệp: "
    readonly property string artworkDropTip: "💡 Mẹo: Kéo thả trực tiếp file ảnh từ trình quản lý tệp hoặc web vào ô folder phía trên."
    readonly property string restyleOnSave: "Đổi màu folder và icon trong trình quản lý tệp khi Lưu"
    readonly property string restyleNow: "Đổi màu folder trong trình quản lý tệp ngay"
    readonly property string restoreIcon: "Khôi phục icon gốc trong trình quản lý tệp"
    readonly property string restyleDone: "✓ Đã đổi màu folder trong trình quản lý tệp thành công!"
    readonly property string restyleFailed: "⚠️ Không thể đổi màu folder trong trình quản lý tệp."
    readonly property string restoreDone: "✓ Đã khôi phục icon gốc trong trình quản lý tệp."
    // The online-AI settings: where a saved key is kept.
    readonly property string storedAIKey: "Đã lưu khóa trong kho khóa"
}

pragma Singleton
import QtQml

// The texts that name the desktop's own facilities (its file manager, taskbar and tray), each kept once here so that a
// change of words happens in one place. The pages add theirs as they come.
QtObject {
    // The project editor.
    readonly property string stickerStudioSubtitle: "Dán sticker vui nhộn, xoay nghiêng, đổi màu và dán trực tiếp vào trình quản lý tệp"
    readonly property string folderTagPrefix: "Tag trong trình quản lý tệp: "
    readonly property string artworkDropTip: "💡 Mẹo: Kéo thả trực tiếp file ảnh từ trình quản lý tệp hoặc web vào ô folder phía trên."
    readonly property string restyleOnSave: "Đổi màu folder và icon trong trình quản lý tệp khi Lưu"
    readonly property string restyleNow: "Đổi màu folder trong trình quản lý tệp ngay"
    readonly property string restoreIcon: "Khôi phục icon gốc trong trình quản lý tệp"

    // The sticker studio's apply button.
    readonly property string stickerStudioApply: "Áp dụng vào trình quản lý tệp 🚀"

    // The personal settings' background mode.
    readonly property string hideDockWhenClosed: "Ẩn biểu tượng trên thanh tác vụ khi đóng cửa sổ"
    readonly property string hideDockCaption: "Khi đóng cửa sổ chính, biểu tượng trên thanh tác vụ sẽ tự động ẩn để giữ thanh tác vụ gọn gàng. Kivo vẫn chạy nền với linh vật ở góc màn hình và biểu tượng ở khay hệ thống."
    readonly property string launchAtLogin: "Khởi động cùng máy tính (Launch at Login)"
    readonly property string launchAtLoginCaption: "Tự động mở Kivo ở chế độ chạy nền mỗi khi bạn đăng nhập máy tính."

    // The companion page.
    readonly property string companionSubtitle: "Người bạn cùng bạn sắp xếp tệp, vượt deadline và làm đẹp thư mục trong trình quản lý tệp."
    readonly property string companionQuoteTidyFolders: "Thư mục trong trình quản lý tệp gọn gàng sẽ giúp đầu óc sáng suốt hơn nhiều. 📂"
    readonly property string companionQuoteSticker: "Bạn có thể gắn mình làm Huy hiệu Sticker nổi lên thư mục ngoài trình quản lý tệp đó! 🎨"
    readonly property string companionStickerButton: "Dùng làm Sticker Thư mục trong trình quản lý tệp"
    readonly property string companionBackgroundMode: "Chạy nền (Ẩn trên thanh tác vụ khi đóng cửa sổ)"

    // The ZIP clean-up in the settings.
    readonly property string zipCleanupTrashHelp: "Dọn thật vào Thùng rác, kể cả khi chế độ Mô phỏng đang bật. Kiểm tra mỗi 5 phút khi Kivo chạy; mở lại sẽ tiếp tục. Khôi phục trong Thùng rác của trình quản lý tệp."

    // The projects page: a tile's menu (with restoreIcon above) and the trash confirmation.
    readonly property string projectMenuRestyle: "Đổi màu folder trong trình quản lý tệp"
    readonly property string projectMenuTakeColor: "Lấy màu từ tag trong trình quản lý tệp"
    readonly property string projectMenuShowFolder: "Mở trong trình quản lý tệp"
    readonly property string projectTrashNote: "Toàn bộ thư mục và tệp bên trong sẽ vào Thùng rác. Khôi phục bằng trình quản lý tệp; Kivo không hoàn tác việc này."

    // The online-AI settings: where a saved key is kept.
    readonly property string storedAIKey: "Đã lưu khóa trong kho khóa"

    // The studio's online-AI tool: what PSD and AI files are previewed with.
    readonly property string aiFileTypes: "PSD/AI dùng ảnh xem trước (tối đa 2 GB). Ảnh thường tối đa 50 MB. Có thể đính kèm PNG/JPG; chỉ gửi ảnh đã thu nhỏ."
}

/*
 * Holds the Vietnamese wording shown in place of the engine's English: a table of whole labels, a
 * table of message pieces, and a pattern with its replacement for batch summaries. Nothing is
 * translated here; callers read the data and do the matching. kivoVietnamese, for one, looks a
 * text up in a hash built from the labels and returns it unchanged when no row fits. Both tables
 * are filled on their first call and handed out by const reference, so later calls cost little. In
 * each row the English text stands first and the Vietnamese second.
 */
#include "core/text/translation_tables.h"

#include "core/ai/ai_key_texts.h"
#include "core/engine/file_viewer.h"

// The display-time translation tables. Every text is kept exactly as the engine writes it and as the
// interface shows it: typographic apostrophes (\u2019), dashes and spaces are part of the keys, so
// these tables are copied, never retyped.

namespace kivo::translation_tables {

namespace {
// The engine's message names a facility that only the original platform has; on Linux the refusal
// comes from the operating system as a whole.
const QString kSystemRefusedMoveText = QStringLiteral(u"Hệ thống chưa cho phép di chuyển tệp.");
} // namespace

// Whole texts, matched from end to end: labelIndex copies the rows into a hash, and both
// kivoVietnamese and kivoMessageVietnamese ask that hash first. Case and number count, so
// "Reference" gives "Tham khảo" while "References" gives "Bộ sưu tập", and "ready" finds nothing
// although "Ready" does. An English text may stand here once, because a second row with the same
// key would replace the first in the hash. The Vietnamese side may repeat: "Working" and "active"
// both show as "Đang làm", and "skipped" and "dismissed" as "Đã bỏ qua", so a shown label can't be
// turned back into its key.
const std::vector<TextPair>& labels() {
    static const std::vector<TextPair> table{
        {QStringLiteral(u"Overview"), QStringLiteral(u"Tổng quan")},
        {QStringLiteral(u"Match"), QStringLiteral(u"Ghép dự án")},
        {QStringLiteral(u"Projects"), QStringLiteral(u"Dự án")},
        {QStringLiteral(u"Studio"), QStringLiteral(u"Công cụ")},
        {QStringLiteral(u"Companion"), QStringLiteral(u"Linh vật")},
        {QStringLiteral(u"History"), QStringLiteral(u"Lịch sử")},
        {QStringLiteral(u"Settings"), QStringLiteral(u"Cài đặt")},
        {QStringLiteral(u"Working"), QStringLiteral(u"Đang làm")},
        {QStringLiteral(u"Export"), QStringLiteral(u"Thành phẩm")},
        {QStringLiteral(u"Assets"), QStringLiteral(u"Tài nguyên")},
        {QStringLiteral(u"Reference"), QStringLiteral(u"Tham khảo")},
        {QStringLiteral(u"Ready"), QStringLiteral(u"Sẵn sàng")},
        {QStringLiteral(u"Probably"), QStringLiteral(u"Cần xác nhận")},
        {QStringLiteral(u"No Idea"), QStringLiteral(u"Chưa rõ dự án")},
        {QStringLiteral(u"All"), QStringLiteral(u"Tất cả")},
        {QStringLiteral(u"active"), QStringLiteral(u"Đang làm")},
        {QStringLiteral(u"dormant"), QStringLiteral(u"Tạm nghỉ")},
        {QStringLiteral(u"archived"), QStringLiteral(u"Đã lưu trữ")},
        {QStringLiteral(u"Timeline"), QStringLiteral(u"Tất cả tệp")},
        {QStringLiteral(u"Sessions"), QStringLiteral(u"Phiên làm việc")},
        {QStringLiteral(u"Versions"), QStringLiteral(u"Phiên bản")},
        {QStringLiteral(u"References"), QStringLiteral(u"Bộ sưu tập")},
        {QStringLiteral(u"Delivery"), QStringLiteral(u"Bàn giao")},
        {QStringLiteral(u"Rules"), QStringLiteral(u"Quy tắc")},
        {QStringLiteral(u"Batch Rename"), QStringLiteral(u"Đổi tên")},
        {QStringLiteral(u"Forgotten"), QStringLiteral(u"Tệp lâu chưa dùng")},
        {QStringLiteral(u"AI Suggestions"), QStringLiteral(u"Gợi ý AI")},
        {QStringLiteral(u"Today"), QStringLiteral(u"Hôm nay")},
        {QStringLiteral(u"Yesterday"), QStringLiteral(u"Hôm qua")},
        {QStringLiteral(u"Last 7 days"), QStringLiteral(u"7 ngày qua")},
        {QStringLiteral(u"planned"), QStringLiteral(u"Đã lập kế hoạch")},
        {QStringLiteral(u"prepared"), QStringLiteral(u"Đã chuẩn bị")},
        {QStringLiteral(u"started"), QStringLiteral(u"Đang thực hiện")},
        {QStringLiteral(u"completed"), QStringLiteral(u"Hoàn tất")},
        {QStringLiteral(u"failed"), QStringLiteral(u"Thất bại")},
        {QStringLiteral(u"skipped"), QStringLiteral(u"Đã bỏ qua")},
        {QStringLiteral(u"undone"), QStringLiteral(u"Đã hoàn tác")},
        {QStringLiteral(u"interrupted"), QStringLiteral(u"Bị gián đoạn")},
        {QStringLiteral(u"needsReview"), QStringLiteral(u"Cần kiểm tra")},
        {QStringLiteral(u"suggested"), QStringLiteral(u"Có gợi ý")},
        {QStringLiteral(u"dismissed"), QStringLiteral(u"Đã bỏ qua")},
        {QStringLiteral(u"moved"), QStringLiteral(u"Đã chuyển")},
        {QStringLiteral(u"renamed"), QStringLiteral(u"Đã đổi tên")},
        {QStringLiteral(u"low"), QStringLiteral(u"Thấp")},
        {QStringLiteral(u"medium"), QStringLiteral(u"Vừa")},
        {QStringLiteral(u"high"), QStringLiteral(u"Cao")},
        {QStringLiteral(u"Partial name match"), QStringLiteral(u"Khớp một phần tên")},
        {QStringLiteral(u"Recent project activity"), QStringLiteral(u"Dự án có hoạt động gần đây")},
        {QStringLiteral(u"Related files in export window"), QStringLiteral(u"Có tệp liên quan cùng thời điểm")},
        {QStringLiteral(u"Explicitly confirmed file"), QStringLiteral(u"Bạn đã xác nhận tệp")},
        {QStringLiteral(u"Ambiguous competing project \u2014 review required"), QStringLiteral(u"Nhiều dự án tương đồng, cần xác nhận")},
    };
    // The reference points to a static object that lives until the program ends, so a caller may
    // keep it without copying the vector. labelIndex unpacks each row as [english, vietnamese] by
    // position; swapping the two texts in a row would still compile, but the English label would
    // then go untranslated and the Vietnamese one would turn into English. Copying a row's strings
    // into the hash shares their character data, because QString is implicitly shared, so the
    // index costs little beyond its own nodes.
    return table;
}

// Pieces of messages rather than whole ones, for texts that carry a name or a count in the middle.
// Applied to "Name conflict: logo.png already exists. Nothing was overwritten.", two rows replace
// what stands around the name and leave it alone: "Trùng tên: logo.png đã tồn tại. Chưa ghi đè tệp
// nào." The spaces at the ends of a piece belong to it. Without the one after "Name conflict:" on
// both sides, the name would lose its gap or gain a second one. Where a row ends in an open
// phrase, its Vietnamese has to read well with the name following it.
const std::vector<TextPair>& messageFragments() {
    // Row order matters to a reader that replaces from the top down: a longer text stands above
    // the shorter pieces it contains. The first row joins two sentences that also have rows of
    // their own; were those applied earlier, the first row would find nothing left to match and
    // its advice to grant folder access again would be lost. In the same way the rows for named
    // documents, such as state.json, precede the general "The data of " and " could not be read:
    // ", which turn "The data of notes.json could not be read: " into "Không đọc được dữ liệu của
    // notes.json: ". "Loaded " likewise follows the longer sentence beginning with it.
    static const std::vector<TextPair> table{
        {QStringLiteral(u"The operation couldn\u2019t be completed. Operation not permitted"), QStringLiteral(u"Không được phép thực hiện. Hãy cấp lại quyền thư mục.")},
        {QStringLiteral(u"The operation couldn\u2019t be completed."), QStringLiteral(u"Không thể hoàn tất thao tác.")},
        {QStringLiteral(u"Operation not permitted"), QStringLiteral(u"Không có quyền thực hiện")},
        {QStringLiteral(u"Permission denied"), QStringLiteral(u"Không có quyền truy cập")},
        {QStringLiteral(u"Persistent data could not be loaded. File operations are disabled."), QStringLiteral(u"Không đọc được dữ liệu. Đã khóa thao tác tệp.")},
        {QStringLiteral(u"Another Kivo instance is running. File operations are disabled in this instance."), QStringLiteral(u"Một bản Kivo khác đang chạy. Hãy thoát bản đó trước.")},
        {QStringLiteral(u"Folder access is missing or revoked. Reconnect the approved folders."), QStringLiteral(u"Quyền thư mục bị thiếu hoặc đã thu hồi. Hãy cấp quyền lại.")},
        {QStringLiteral(u"Permission revoked or folder unavailable. Reconnect "), QStringLiteral(u"Mất quyền hoặc không tìm thấy thư mục. Cấp quyền lại: ")},
        {QStringLiteral(u"Folder unavailable: "), QStringLiteral(u"Không truy cập được thư mục: ")},
        {folderNotShownText(), QStringLiteral(u"Không có ứng dụng nào mở được thư mục: ")},
        {QStringLiteral(u"Name conflict: "), QStringLiteral(u"Trùng tên: ")},
        {QStringLiteral(u" already exists. Nothing was overwritten."), QStringLiteral(u" đã tồn tại. Chưa ghi đè tệp nào.")},
        {QStringLiteral(u"Two files share a destination in this batch."), QStringLiteral(u"Hai tệp có cùng đường dẫn đích.")},
        {QStringLiteral(u"Source changed since the plan was created. File left untouched."), QStringLiteral(u"Tệp đã thay đổi sau khi lập kế hoạch. Đã giữ nguyên tệp.")},
        {QStringLiteral(u"Source identity changed immediately before move. File left untouched."), QStringLiteral(u"Tệp đã thay đổi trước khi di chuyển. Đã giữ nguyên tệp.")},
        {QStringLiteral(u"Possibly active \u2014 left untouched."), QStringLiteral(u"Tệp có thể đang được sửa. Đã giữ nguyên.")},
        {QStringLiteral(u"Invalid or too-long destination filename."), QStringLiteral(u"Tên tệp không hợp lệ hoặc quá dài.")},
        {QStringLiteral(u"Source and destination are identical."), QStringLiteral(u"Nguồn và đích trùng nhau.")},
        {QStringLiteral(u"Destination folder is inaccessible or not writable."), QStringLiteral(u"Không có quyền ghi vào thư mục đích.")},
        {QStringLiteral(u"Cross-volume moves are disabled in V1. File left untouched."), QStringLiteral(u"Chưa hỗ trợ chuyển khác ổ đĩa. Đã giữ nguyên tệp.")},
        {QStringLiteral(u"Rename must remain in its folder and preserve the extension."), QStringLiteral(u"Đổi tên phải giữ nguyên thư mục và đuôi tệp.")},
        {QStringLiteral(u"Journal unavailable. No files were modified."), QStringLiteral(u"Không đọc được nhật ký. Chưa sửa tệp nào.")},
        {QStringLiteral(u"Move does not match approved watched-folder and project-home roles."), QStringLiteral(u"Đường dẫn không thuộc đúng thư mục đã cấp quyền.")},
        {QStringLiteral(u"Symbolic links are outside Kivo's safe operation scope: "), QStringLiteral(u"Không thao tác qua liên kết tượng trưng: ")},
        {QStringLiteral(u"Move occurred but directory synchronization failed. Inspect recovery before continuing."), QStringLiteral(u"Đã chuyển tệp nhưng chưa đồng bộ được thư mục. Kiểm tra khôi phục trước khi tiếp tục.")},
        {QStringLiteral(u"Directory created but synchronization failed."), QStringLiteral(u"Đã tạo thư mục nhưng chưa đồng bộ được.")},
        {QStringLiteral(u"Operation already recorded. Generate a fresh plan."), QStringLiteral(u"Thao tác đã được ghi nhận. Hãy lập kế hoạch mới.")},
        {QStringLiteral(u"Operation missing from journal."), QStringLiteral(u"Không tìm thấy thao tác trong nhật ký.")},
        {QStringLiteral(u"Operation already undone."), QStringLiteral(u"Đã hoàn tác thao tác này.")},
        {QStringLiteral(u"Undo no longer matches a completed journal operation."), QStringLiteral(u"Tệp không còn khớp nhật ký để hoàn tác.")},
        {QStringLiteral(u"File is not available for rename."), QStringLiteral(u"Không thể đổi tên tệp này. Hãy quét lại.")},
        {QStringLiteral(u"File changed after sorting. Scan and review before renaming."), QStringLiteral(u"Tệp đã thay đổi. Quét lại trước khi đổi tên.")},
        {QStringLiteral(u"Project is no longer available."), QStringLiteral(u"Dự án không còn khả dụng.")},
        {QStringLiteral(u"Choose a project home and a valid project name."), QStringLiteral(u"Chọn thư mục dự án và nhập tên hợp lệ.")},
        {QStringLiteral(u"A folder with this name already exists. Scan to discover it."), QStringLiteral(u"Thư mục đã tồn tại. Quét lại để cập nhật.")},
        {QStringLiteral(u"Reopen the archived project explicitly before assigning a file."), QStringLiteral(u"Mở lại dự án lưu trữ trước khi gán tệp.")},
        {QStringLiteral(u"No available name. File left untouched."), QStringLiteral(u"Không tìm được tên còn trống. Đã giữ nguyên tệp.")},
        {QStringLiteral(u"File coordination did not authorize the move."), kSystemRefusedMoveText},
        {QStringLiteral(u"Coordinated paths changed. Review a new plan."), QStringLiteral(u"Đường dẫn đã thay đổi. Hãy duyệt kế hoạch mới.")},
        {QStringLiteral(u"Cannot create folders outside approved access."), QStringLiteral(u"Không thể tạo thư mục ngoài phạm vi đã cấp quyền.")},
        {QStringLiteral(u"Destination component is not a folder."), QStringLiteral(u"Một thành phần đường dẫn đích không phải thư mục.")},
        {QStringLiteral(u"New project must be directly inside the selected project home."), QStringLiteral(u"Dự án mới phải nằm trực tiếp trong thư mục dự án đã chọn.")},
        {QStringLiteral(u"Probably must be below Ready, and thresholds must be between 1 and 100."), QStringLiteral(u"Ngưỡng cần xác nhận phải thấp hơn ngưỡng sẵn sàng, trong khoảng 1\u2013100.")},
        {QStringLiteral(u"Loaded project inventory and preview metadata released. Reload a project when needed."), QStringLiteral(u"Đã giải phóng ảnh xem trước và danh sách tệp.")},
        {QStringLiteral(u"Project exceeds the 10,000-entry inventory limit. No partial handoff was prepared."), QStringLiteral(u"Dự án có hơn 10.000 mục, quá giới hạn. Chưa tạo bản bàn giao nào.")},
        {QStringLiteral(u"Project exceeds the 24-level inventory limit."), QStringLiteral(u"Dự án có hơn 24 cấp thư mục, quá giới hạn.")},
        {QStringLiteral(u"Provider quota exhausted. Online AI paused until tomorrow; no retry or paid fallback."), QStringLiteral(u"Đã hết hạn mức AI. Dừng đến ngày mai, không chuyển sang dịch vụ trả phí.")},
        {QStringLiteral(u"Request cancelled. It may already have reached Google; reserved usage is retained."), QStringLiteral(u"Đã hủy. Google có thể đã nhận yêu cầu; lượt này vẫn được tính.")},
        {QStringLiteral(u"AI request failed or returned an invalid/stale suggestion. Nothing changed; no automatic retry."), QStringLiteral(u"Yêu cầu AI lỗi hoặc gợi ý không còn hợp lệ. Chưa sửa tệp, không tự thử lại.")},
        {QStringLiteral(u"Network unreachable. The request was not sent and does not count toward today's limit."), QStringLiteral(u"Không kết nối được mạng. Yêu cầu chưa được gửi và không tính vào lượt hôm nay.")},
        {QStringLiteral(u"Could not prepare/send automatically. Check settings or attach an exported PNG/JPG. No automatic retry."), QStringLiteral(u"Không gửi tự động được. Kiểm tra cài đặt hoặc đính kèm PNG/JPG.")},
        {QStringLiteral(u"AI suggestion no longer available."), QStringLiteral(u"Gợi ý AI không còn khả dụng.")},
        {QStringLiteral(u"AI did not identify an available project. Choose one manually."), QStringLiteral(u"AI chưa xác định được dự án. Hãy chọn thủ công.")},
        {QStringLiteral(u"This file is already inside a project. Use reviewed rename only."), QStringLiteral(u"Tệp đã nằm trong dự án. Bạn có thể duyệt đổi tên.")},
        {QStringLiteral(u"Enable online AI and choose this approved folder in Settings first."), QStringLiteral(u"Bật AI và chọn thư mục được gửi ảnh trong Cài đặt.")},
        {QStringLiteral(u"Reopen this archived project before using online AI."), QStringLiteral(u"Mở lại dự án lưu trữ trước khi dùng AI.")},
        {QStringLiteral(u"File changed. Refresh before using AI."), QStringLiteral(u"Tệp đã thay đổi. Quét lại trước khi dùng AI.")},
        {QStringLiteral(u"File was recently modified. Wait until editing has stopped."), QStringLiteral(u"Tệp vừa được sửa. Hãy chờ sau khi chỉnh sửa xong.")},
        {QStringLiteral(u"Save your own Free Tier Gemini key in Settings first."), QStringLiteral(u"Lưu khóa Gemini miễn phí trong Cài đặt trước.")},
        {QStringLiteral(u"File changed after upload. Its AI suggestion was discarded."), QStringLiteral(u"Tệp đã thay đổi sau khi gửi. Đã bỏ gợi ý cũ.")},
        {QStringLiteral(u"File changed. Refresh before assigning it."), QStringLiteral(u"Tệp đã thay đổi. Quét lại trước khi chọn dự án.")},
        {AIKeyTexts::unavailable(), QStringLiteral(u"Không đọc được khóa AI trong kho khóa. Hãy mở khóa máy tính rồi lưu lại khóa trong Cài đặt.")},
        {AIKeyTexts::couldNotUpdate(), QStringLiteral(u"Không cập nhật được khóa AI trong kho khóa.")},
        {AIKeyTexts::couldNotSave(), QStringLiteral(u"Không lưu được khóa AI vào kho khóa. Hãy kiểm tra kho khóa đã mở khóa, hoặc chỉ dùng khóa trong phiên này.")},
        {AIKeyTexts::couldNotRemove(), QStringLiteral(u"Không xóa được khóa AI khỏi kho khóa.")},
        {AIKeyTexts::forgetLeftStoredKey(), QStringLiteral(u"Đã bỏ khóa trong phiên và tắt AI trực tuyến. Chưa xóa được khóa khỏi kho khóa; khóa đã lưu trước đó có thể vẫn còn. Hãy kiểm tra trình quản lý kho khóa trên máy tính.")},
        {QStringLiteral(u"Enter a valid Gemini API key in Settings."), QStringLiteral(u"Nhập khóa API Gemini hợp lệ trong Cài đặt.")},
        {QStringLiteral(u"Choose a local daily cap between 1 and 50 requests."), QStringLiteral(u"Chọn giới hạn từ 1 đến 50 lượt/ngày.")},
        {QStringLiteral(u"Choose only currently approved folders for online AI."), QStringLiteral(u"Chỉ chọn thư mục đã cấp quyền cho AI.")},
        {QStringLiteral(u"Loaded "), QStringLiteral(u"Đã tải ")},
        {QStringLiteral(u" project files. Sources unchanged."), QStringLiteral(u" tệp dự án. Giữ nguyên nguồn.")},
        {QStringLiteral(u"Transparency: "), QStringLiteral(u"Nền trong suốt: ")},
        {QStringLiteral(u"First frame only; metadata inspection does not decode the full image."), QStringLiteral(u"Chỉ đọc thông tin khung đầu.")},
        {QStringLiteral(u"Below configured minimum dimensions."), QStringLiteral(u"Kích thước nhỏ hơn yêu cầu.")},
        {QStringLiteral(u"Meets configured minimum dimensions."), QStringLiteral(u"Đạt kích thước yêu cầu.")},
        {QStringLiteral(u"Alias: "), QStringLiteral(u"Tên viết tắt: ")},
        {QStringLiteral(u"Learned token reinforcement: "), QStringLiteral(u"Từ khóa đã học: ")},
        {QStringLiteral(u"Rejected token: "), QStringLiteral(u"Từ khóa đã từ chối: ")},
        // What the mover, the executor and the journal's reconciliation refuse with that the pairs
        // above do not cover; the file's name follows the first three.
        {QStringLiteral(u"Source is missing, symbolic, or not a regular file: "), QStringLiteral(u"Không còn là tệp thông thường (đã mất, là liên kết tượng trưng hoặc thư mục): ")},
        {QStringLiteral(u"Batch stopped. This operation may have completed: "), QStringLiteral(u"Đã dừng lượt sắp xếp. Thao tác này có thể đã xong: ")},
        {QStringLiteral(u". Scan to reconcile the journal before continuing. "), QStringLiteral(u". Hãy quét lại để đối chiếu nhật ký trước khi làm tiếp. ")},
        {QStringLiteral(u"Interrupted operation; no retry. Inspect source and destination."), QStringLiteral(u"Thao tác bị gián đoạn; không tự làm lại. Hãy kiểm tra tệp ở nơi cũ và nơi mới.")},
        {QStringLiteral(u"Interrupted directory operation. Folder preserved; inspect manually."), QStringLiteral(u"Tạo thư mục bị gián đoạn. Đã giữ nguyên thư mục; hãy tự kiểm tra.")},
        // A document that could not be read is named by what it holds; its file name follows in
        // brackets so the user can find it, and the reader's own detail stays as it came.
        {QStringLiteral(u"The data of state.json could not be read: "), QStringLiteral(u"Không đọc được tệp cài đặt và dự án (state.json): ")},
        {QStringLiteral(u"The data of journal.json could not be read: "), QStringLiteral(u"Không đọc được nhật ký thao tác tệp (journal.json): ")},
        {QStringLiteral(u"The data of handoff-journal.json could not be read: "), QStringLiteral(u"Không đọc được nhật ký bàn giao (handoff-journal.json): ")},
        {QStringLiteral(u"The data of studio.json could not be read: "), QStringLiteral(u"Không đọc được dữ liệu Công cụ (studio.json): ")},
        {QStringLiteral(u"The data of deferred-names.json could not be read: "), QStringLiteral(u"Không đọc được danh sách gợi ý tên để sau (deferred-names.json): ")},
        {QStringLiteral(u"The data of online-ai.json could not be read: "), QStringLiteral(u"Không đọc được dữ liệu AI trực tuyến (online-ai.json): ")},
        {QStringLiteral(u"The data of zip-cleanup.json could not be read: "), QStringLiteral(u"Không đọc được sổ dọn ZIP (zip-cleanup.json): ")},
        {QStringLiteral(u"The data of workspace.json could not be read: "), QStringLiteral(u"Không đọc được phiên làm việc (workspace.json): ")},
        {QStringLiteral(u"The data could not be read: "), QStringLiteral(u"Không đọc được dữ liệu: ")},
        {QStringLiteral(u"The data of "), QStringLiteral(u"Không đọc được dữ liệu của ")},
        {QStringLiteral(u" could not be read: "), QStringLiteral(u": ")},
        {QStringLiteral(u"Unreadable journal bytes were kept in "), QStringLiteral(u"Đã giữ nguyên phần nhật ký không đọc được trong tệp ")},
        {QStringLiteral(u". Records after them may be missing; check History."), QStringLiteral(u". Có thể đã mất các bản ghi sau phần đó; hãy kiểm tra Lịch sử.")},
    };
    // The vector keeps the rows in their written order, which a hash built from it would lose.
    // Some keys come from folderNotShownText and the AIKeyTexts functions, so the wording is taken
    // from those functions and not repeated here. They run once, during the first call, and must
    // not call messageFragments themselves, since re-entering a static's initialization is
    // undefined. The first call also has to come after this file's globals are constructed: one
    // row copies kSystemRefusedMoveText, so another global's constructor is too early a place to
    // ask for the table.
    return table;
}

// Matches the summary of a batch and captures three counts in order: completed, skipped, failed.
// For "12 completed, 3 skipped, 1 failed. 0 overwritten." the groups hold 12, 3 and 1. The zero is
// literal text and not a group, so a summary with another overwrite count does not match and can't
// receive a translation saying that nothing was overwritten. The backslashes are doubled for C++;
// the expression itself reads \d+ for digits and \. for a full stop. It has no anchors, so a
// search also finds the summary inside a longer text, and in "1,000 completed" the first group
// would start at 000.
QString batchSummaryPattern() { return QStringLiteral(u"(\\d+) completed, (\\d+) skipped, (\\d+) failed\\. 0 overwritten\\."); }

QString batchSummaryTemplate() { return QStringLiteral(u"\\1 hoàn tất \u00b7 \\2 bỏ qua \u00b7 \\3 lỗi \u00b7 Không ghi đè"); }

} // namespace kivo::translation_tables

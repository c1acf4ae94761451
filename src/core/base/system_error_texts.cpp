/*
 * Puts errno values into short Vietnamese clauses for the user. Each function is a plain lookup:
 * nothing here reads errno or remembers an earlier failure, so the caller passes in a number it
 * has saved. ENOSPC alone has two clauses, and the choice between them is the caller's.
 */
#include "core/base/system_error_texts.h"

#include <cerrno>

namespace kivo::SystemErrorTexts {

// On Linux EAGAIN is also EWOULDBLOCK and EOPNOTSUPP is also ENOTSUP. A case for the second name
// would repeat a label and fail to compile; the text under the first serves both.
QString reason(int code) {
    switch (code) {
    // The two the interface has always shown for the system's own "Operation not permitted" and
    // "Permission denied".
    case EPERM:
        return QStringLiteral("Không có quyền thực hiện");
    case EACCES:
        return QStringLiteral("Không có quyền truy cập");
    case ENOENT:
        return QStringLiteral("Không tìm thấy tệp hoặc thư mục; có thể nó đã bị xóa, đổi tên hoặc chuyển đi");
    case EEXIST:
        return QStringLiteral("Đã có tệp hoặc thư mục trùng tên");
    case ENOTDIR:
        return QStringLiteral("Một phần của đường dẫn không phải là thư mục");
    case EISDIR:
        return QStringLiteral("Đây là thư mục, không phải tệp");
    case ELOOP:
        return QStringLiteral("Đường dẫn đi qua liên kết tượng trưng");
    case ENAMETOOLONG:
        return QStringLiteral("Tên hoặc đường dẫn quá dài");
    case EILSEQ:
        return QStringLiteral("Tên không phải văn bản UTF-8 hợp lệ");
    case EXDEV:
        return QStringLiteral("Không thể chuyển sang ổ đĩa khác");
    case EBUSY:
        return QStringLiteral("Tệp hoặc thư mục đang được dùng");
    case ETXTBSY:
        return QStringLiteral("Tệp đang được một chương trình dùng");
    case EAGAIN:
        return QStringLiteral("Tệp đang bị khóa hoặc tạm thời chưa sẵn sàng");
    case EINTR:
        return QStringLiteral("Thao tác bị gián đoạn");
    case ENOTEMPTY:
        return QStringLiteral("Thư mục không trống");
    case EMLINK:
        return QStringLiteral("Thư mục đã chứa quá nhiều mục");
    // The number alone cannot tell a full disk from one whose inodes are used up; a caller that
    // knows of the latter shows noFreeInodes() instead.
    case ENOSPC:
        return QStringLiteral("Ổ đĩa đã hết chỗ trống");
    // A quota limits both the room and the number of files a user may have; which one ran out the
    // system does not say.
    case EDQUOT:
        return QStringLiteral("Đã hết hạn mức dung lượng hoặc số tệp của bạn trên ổ đĩa");
    case EFBIG:
        return QStringLiteral("Tệp quá lớn");
    case EOVERFLOW:
        return QStringLiteral("Kích thước tệp vượt giới hạn đọc được");
    case EROFS:
        return QStringLiteral("Ổ đĩa chỉ cho phép đọc");
    case EIO:
        return QStringLiteral("Lỗi đọc ghi trên ổ đĩa");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Ổ đĩa hoặc thiết bị không còn sẵn sàng");
    case ESTALE:
        return QStringLiteral("Ổ mạng không còn giữ tệp này; hãy kết nối lại");
    case ENOTCONN:
        return QStringLiteral("Mất kết nối tới ổ chứa tệp");
    case ETIMEDOUT:
        return QStringLiteral("Ổ chứa tệp không phản hồi kịp");
    case EINVAL:
        return QStringLiteral("Hệ thống tệp không chấp nhận thao tác này");
    case EOPNOTSUPP:
        return QStringLiteral("Hệ thống tệp không hỗ trợ thao tác này");
    case ENODATA:
        return QStringLiteral("Không có thông tin được yêu cầu");
    case ERANGE:
        return QStringLiteral("Thông tin dài hơn chỗ dành cho nó");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Đang mở quá nhiều tệp cùng lúc");
    case ENOMEM:
        return QStringLiteral("Không đủ bộ nhớ");
    case EBADF:
        return QStringLiteral("Tệp đã đóng trước khi thao tác xong");
    // The number keeps an errno without a text identifiable: EPIPE, 32 on Linux, ends in "(mã
    // 32)". 0 and negative values land here too.
    default:
        return QStringLiteral("Lỗi hệ thống (mã %1)").arg(code);
    }
}

// sys::lastCallFoundNoFreeInodes() tells when this clause applies; its answer lasts only until the
// next call through that seam on the same thread, so ask before cleaning up.
QString noFreeInodes() {
    return QStringLiteral("Ổ đĩa không tạo thêm được tệp mới dù vẫn còn dung lượng");
}

QString unknownFailure() {
    return QStringLiteral("Lỗi không xác định");
}

} // namespace kivo::SystemErrorTexts

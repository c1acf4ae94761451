#include "core/base/errors.h"
#include "core/base/system_error_texts.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Every errno the engine, the mover, the stores, the scanner and the Trash can meet, with the text the
// user reads for it. The first two are the texts the interface has always shown for the system's own
// "Operation not permitted" and "Permission denied".
const std::pair<int, const char*> knownErrors[] = {
    {EPERM, "Không có quyền thực hiện"},
    {EACCES, "Không có quyền truy cập"},
    {ENOENT, "Không tìm thấy tệp hoặc thư mục; có thể nó đã bị xóa, đổi tên hoặc chuyển đi"},
    {EEXIST, "Đã có tệp hoặc thư mục trùng tên"},
    {ENOTDIR, "Một phần của đường dẫn không phải là thư mục"},
    {EISDIR, "Đây là thư mục, không phải tệp"},
    {ELOOP, "Đường dẫn đi qua liên kết tượng trưng"},
    {ENAMETOOLONG, "Tên hoặc đường dẫn quá dài"},
    {EILSEQ, "Tên không phải văn bản UTF-8 hợp lệ"},
    {EXDEV, "Không thể chuyển sang ổ đĩa khác"},
    {EBUSY, "Tệp hoặc thư mục đang được dùng"},
    {ETXTBSY, "Tệp đang được một chương trình dùng"},
    {EAGAIN, "Tệp đang bị khóa hoặc tạm thời chưa sẵn sàng"},
    {EWOULDBLOCK, "Tệp đang bị khóa hoặc tạm thời chưa sẵn sàng"},
    {EINTR, "Thao tác bị gián đoạn"},
    {ENOTEMPTY, "Thư mục không trống"},
    {EMLINK, "Thư mục đã chứa quá nhiều mục"},
    {ENOSPC, "Ổ đĩa đã hết chỗ trống"},
    {EDQUOT, "Đã hết hạn mức dung lượng trên ổ đĩa"},
    {EFBIG, "Tệp quá lớn"},
    {EOVERFLOW, "Kích thước tệp vượt giới hạn đọc được"},
    {EROFS, "Ổ đĩa chỉ cho phép đọc"},
    {EIO, "Lỗi đọc ghi trên ổ đĩa"},
    {ENXIO, "Ổ đĩa hoặc thiết bị không còn sẵn sàng"},
    {ENODEV, "Ổ đĩa hoặc thiết bị không còn sẵn sàng"},
    {ESTALE, "Ổ mạng không còn giữ tệp này; hãy kết nối lại"},
    {ENOTCONN, "Mất kết nối tới ổ chứa tệp"},
    {ETIMEDOUT, "Ổ chứa tệp không phản hồi kịp"},
    {EINVAL, "Hệ thống tệp không chấp nhận thao tác này"},
    {EOPNOTSUPP, "Hệ thống tệp không hỗ trợ thao tác này"},
    {ENOTSUP, "Hệ thống tệp không hỗ trợ thao tác này"},
    {ENODATA, "Không có thông tin được yêu cầu"},
    {ERANGE, "Thông tin dài hơn chỗ dành cho nó"},
    {EMFILE, "Đang mở quá nhiều tệp cùng lúc"},
    {ENFILE, "Đang mở quá nhiều tệp cùng lúc"},
    {ENOMEM, "Không đủ bộ nhớ"},
    {EBADF, "Tệp đã đóng trước khi thao tác xong"},
};

} // namespace

TEST(SystemErrorTexts, EveryKnownErrnoReadsInVietnameseAndNamesItsFile) {
    const QString name = QStringLiteral("Tet2027_banner_1200x628 (1).jpg");
    for (const auto& [code, text] : knownErrors) {
        const QString reason = QString::fromUtf8(text);
        EXPECT_EQ(SystemErrorTexts::reason(code), reason) << code;
        EXPECT_NE(reason, QString::fromLocal8Bit(std::strerror(code))) << code << ": not the system's English";
        // Thrown by the mover, the engine or a store: the text the user reads.
        EXPECT_EQ(SystemError(code, name).description(), name + QStringLiteral(": ") + reason) << code;
        EXPECT_EQ(errorText(SystemError(code), name), name + QStringLiteral(": ") + reason) << code;
        EXPECT_EQ(errorText(SystemError(code)), reason) << code << ": no name known, the clause alone";
    }
}

TEST(SystemErrorTexts, AnErrnoWithoutATextOfItsOwnGetsTheGenericOneWithItsNumber) {
    for (const int code : {0, EDOM, 4095, -3}) {
        const QString expected = QStringLiteral("Lỗi hệ thống (mã %1)").arg(code);
        EXPECT_EQ(SystemErrorTexts::reason(code), expected) << code;
        EXPECT_EQ(SystemError(code, QStringLiteral("a.png")).description(), QStringLiteral("a.png: ") + expected);
    }
    EXPECT_EQ(SystemErrorTexts::unknownFailure(), QStringLiteral("Lỗi không xác định"));
}

TEST(SystemErrorTexts, TheInnermostNameWins) {
    const SystemError fromFolder(ENOENT, QStringLiteral("Export"));
    EXPECT_EQ(fromFolder.naming(QStringLiteral("a.png")).subject(), QStringLiteral("Export"));
    EXPECT_EQ(SystemError(ENOENT).naming(QStringLiteral("a.png")).subject(), QStringLiteral("a.png"));
    EXPECT_EQ(errorText(fromFolder, QStringLiteral("a.png")),
              QStringLiteral("Export: ") + SystemErrorTexts::reason(ENOENT));

    try {
        namingFailures(QStringLiteral("a.png"), [] { throw SystemError(EACCES); });
        FAIL() << "the failure goes on";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.code(), EACCES);
        EXPECT_EQ(error.description(), QStringLiteral("a.png: Không có quyền truy cập"));
    }
    // Only system errors are named: a message of the program's own already says what it means.
    EXPECT_EQ(errorText(KivoError(QStringLiteral("Thư mục đã tồn tại.")), QStringLiteral("a.png")),
              QStringLiteral("Thư mục đã tồn tại."));
    EXPECT_EQ(namingFailures(QStringLiteral("a.png"), [] { return 7; }), 7);
}

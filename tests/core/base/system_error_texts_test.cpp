#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/base/system_error_texts.h"
#include "support/private_mounts.h"
#include "support/temp_dir.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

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
    {EDQUOT, "Đã hết hạn mức dung lượng hoặc số tệp của bạn trên ổ đĩa"},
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

namespace {

const QString diskFull = QStringLiteral("Ổ đĩa đã hết chỗ trống");
const QString noFreeInodes = QStringLiteral("Ổ đĩa không tạo thêm được tệp mới dù vẫn còn dung lượng");

struct statvfs volume(fsblkcnt_t blocksFree, fsfilcnt_t inodes, fsfilcnt_t inodesFree) {
    struct statvfs info {};
    info.f_bsize = 4096;
    info.f_blocks = 2048;
    info.f_bfree = blocksFree;
    info.f_bavail = blocksFree;
    info.f_files = inodes;
    info.f_ffree = inodesFree;
    info.f_favail = inodesFree;
    return info;
}

} // namespace

// ENOSPC is what a file system says both when it is full and when it has room but no inode left for
// a new file: only the second is "no new file though there is room". The clause for it, beside those a
// disk full and a quota read.
TEST(SystemErrorTexts, NoFreeInodeIsToldApartFromAFullDisk) {
    struct Case {
        const char* name;
        struct statvfs info;
        bool noInode;
    };
    for (const Case& c : {
             Case{"room and no inode: 8 MB free, every inode used", volume(2048, 4096, 0), true},
             Case{"room and inodes", volume(2048, 4096, 10), false},
             Case{"no room, inodes left: a full disk", volume(0, 4096, 10), false},
             Case{"neither room nor inode: a full disk", volume(0, 4096, 0), false},
             Case{"inodes not counted, as btrfs answers", volume(2048, 0, 0), false},
         }) {
        EXPECT_EQ(sys::noFreeInodes(c.info), c.noInode) << c.name;
    }
    EXPECT_EQ(SystemErrorTexts::noFreeInodes(), noFreeInodes);
    EXPECT_EQ(SystemErrorTexts::reason(ENOSPC), diskFull);
    EXPECT_EQ(SystemErrorTexts::reason(EDQUOT),
              QStringLiteral("Đã hết hạn mức dung lượng hoặc số tệp của bạn trên ổ đĩa"));
}

// On a small volume whose inodes are all used while it has room, a file or folder the seam cannot make
// is said to want an inode, naming it, also once a caller names it; a failure a test planned and an
// error made after a later call are not.
TEST(SystemErrorTexts, AFailedCreationOnAVolumeWithoutInodesSaysSo) {
    TempDir dir;
    PrivateMounts mounts;
    const FilePath small = dir / "Small";
    if (const std::optional<std::string> refused = mounts.tmpfs(small, 1 << 20, 16)) {
        GTEST_SKIP() << "a volume without inodes needs a tmpfs: " << *refused;
    }
    ASSERT_GT(fillInodes(small), 0);
    ASSERT_GT(pagesFree(small), 0) << "the volume still has room";

    const std::string file = small.appending("state.json").nativeBytes();
    const auto made = [&](auto call) {
        if (call() >= 0) return QStringLiteral("made");
        return SystemError(errno, QStringLiteral("state.json")).description();
    };
    struct Case {
        const char* name;
        std::function<int()> call;
        QString said;
    };
    for (const Case& c : {
             Case{"a file", [&] { return sys::openAt(AT_FDCWD, file.c_str(), O_WRONLY | O_CREAT, 0600); },
                  "state.json: " + noFreeInodes},
             Case{"a folder", [&] { return sys::mkdirAt(AT_FDCWD, file.c_str(), 0700); },
                  "state.json: " + noFreeInodes},
             Case{"a file by its folder",
                  [&] {
                      sys::Descriptor folder(
                          sys::openAt(AT_FDCWD, small.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY));
                      return sys::openAt(folder.get(), "state.json", O_WRONLY | O_CREAT, 0600);
                  },
                  "state.json: " + noFreeInodes},
             Case{"a file without links on the way",
                  [&] { return sys::openWithoutLinks(file.c_str(), O_WRONLY | O_CREAT); },
                  "state.json: " + noFreeInodes},
             Case{"a failure planned by a test",
                  [&] {
                      sys::testing::failNth(sys::Call::open, 1, ENOSPC);
                      return sys::openAt(AT_FDCWD, file.c_str(), O_WRONLY | O_CREAT, 0600);
                  },
                  "state.json: " + diskFull},
         }) {
        EXPECT_EQ(made(c.call), c.said) << c.name;
        sys::testing::reset();
    }

    sys::openAt(AT_FDCWD, file.c_str(), O_WRONLY | O_CREAT, 0600);
    const SystemError unnamed(ENOSPC);
    EXPECT_EQ(unnamed.naming(QStringLiteral("journal.json")).description(), "journal.json: " + noFreeInodes);
    EXPECT_TRUE(unnamed.noFreeInodes());
    sys::Descriptor existing(sys::openAt(AT_FDCWD, small.appending("inode-0").nativeBytes().c_str(), O_WRONLY));
    ASSERT_TRUE(existing.valid());
    EXPECT_EQ(SystemError(ENOSPC).description(), diskFull) << "after a call that did not fail for an inode";
}

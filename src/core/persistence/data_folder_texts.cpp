/*
 * Puts together the Vietnamese messages about data files that cannot be read or written. The
 * public functions return plain text and leave throwing or showing it to their callers. Two
 * private helpers turn an exception into wording: reason gives the cause for notSaved and
 * readOnly, whenWritable the advice that closes readOnly. batchStopped wraps notSaved in an
 * account of the files moved.
 */
#include "core/persistence/data_folder_texts.h"

#include "core/base/errors.h"
#include "core/text/byte_count.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace kivo::DataFolderTexts {

namespace {

// The clause of the failure alone: the file it names is said in the sentence around it.
QString reason(const std::exception& error) {
    // The pointer form of dynamic_cast gives null for other exception types, which then fall
    // through to their general text.
    if (auto system = dynamic_cast<const SystemError*>(&error)) {
        return system->reason();
    }
    QString text = errorText(error);
    // The callers add their own punctuation after the clause: notSaved a full stop, readOnly a
    // closing bracket. Without this loop a text ending in a stop would show two.
    while (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

// What frees the volume for Kivo again, when the failure says.
QString whenWritable(const std::exception& error) {
    auto system = dynamic_cast<const SystemError*>(&error);
    // Linux reports a lack of inodes as ENOSPC too, so this case comes before the test of the
    // code; the remedy here is fewer files, not more free bytes.
    if (system && system->noFreeInodes()) {
        return QStringLiteral("hãy xóa bớt tệp trên ổ đĩa này rồi quét lại.");
    }
    if (system && (system->code() == ENOSPC || system->code() == EDQUOT)) {
        return QStringLiteral("hãy giải phóng dung lượng trên ổ đĩa này rồi quét lại.");
    }
    return QStringLiteral("khi thư mục ghi được trở lại, hãy quét lại.");
}

} // namespace

QString document(const QString& fileName) {
    // Built once, on the first call. Names are compared exactly, including case, and an unlisted
    // one gets the general wording at the end.
    static const std::pair<QString, QString> held[] = {
        {QStringLiteral("state.json"), QStringLiteral("tệp cài đặt và dự án")},
        {QStringLiteral("journal.json"), QStringLiteral("nhật ký thao tác tệp")},
        {QStringLiteral("handoff-journal.json"), QStringLiteral("nhật ký bàn giao")},
        {QStringLiteral("studio.json"), QStringLiteral("dữ liệu Công cụ")},
        {QStringLiteral("deferred-names.json"), QStringLiteral("danh sách gợi ý tên để sau")},
        {QStringLiteral("online-ai.json"), QStringLiteral("dữ liệu AI trực tuyến")},
        {QStringLiteral("zip-cleanup.json"), QStringLiteral("sổ dọn ZIP")},
        {QStringLiteral("workspace.json"), QStringLiteral("phiên làm việc")},
    };
    for (const auto& [name, holds] : held) {
        if (name == fileName) {
            return holds + QStringLiteral(" (") + fileName + u')';
        }
    }
    return QStringLiteral("dữ liệu của ") + fileName;
}

// A regular file, folder or link passed here would be called a device, so the caller must sort
// those out first, as requireFile in local_store.cpp does.
QString notAFile(const FilePath& document, mode_t mode) {
    // What is left once regular files, folders and links are told apart: a character or block device.
    const QString kind = S_ISFIFO(mode) ? QStringLiteral("Đây là ống dẫn có tên (FIFO)")
                         : S_ISSOCK(mode) ? QStringLiteral("Đây là điểm kết nối giữa các chương trình (socket)")
                                          : QStringLiteral("Đây là tệp thiết bị");
    return document.name() + QStringLiteral(": ") + kind + QStringLiteral(", không phải tệp thông thường");
}

QString tooLarge(const FilePath& document, qint64 largest, std::optional<qint64> size) {
    const QString bound = ByteCount::fileText(static_cast<std::uint64_t>(largest));
    // This tests whether a size was given, not its value, so a size of 0 would still be printed.
    const QString clause = size ? QStringLiteral("Tệp lớn ") + ByteCount::fileText(static_cast<std::uint64_t>(*size)) +
                                      QStringLiteral(", vượt giới hạn ") + bound
                                : QStringLiteral("Tệp vượt giới hạn ") + bound;
    return document.name() + QStringLiteral(": ") + clause + QStringLiteral(" của loại tệp dữ liệu này");
}

QString notSaved(const FilePath& document, const std::exception& error) {
    return QStringLiteral("Không lưu được ") + document.name() + QStringLiteral(" trong thư mục dữ liệu ") +
           document.parent().path() + QStringLiteral(": ") + reason(error) + u'.';
}

QString readOnly(const FilePath& document, const std::exception& error) {
    // No full stop is added at the end, since each text of whenWritable brings its own.
    return QStringLiteral("Kivo đang chỉ đọc: không ghi được ") + document.name() +
           QStringLiteral(" trong thư mục dữ liệu ") + document.parent().path() + QStringLiteral(" (") + reason(error) +
           QStringLiteral("). Kivo không chuyển tệp nào và không lưu thay đổi nào cho đến khi ghi được trở lại; ") +
           whenWritable(error);
}

QString keptForSession() {
    return QStringLiteral("Cài đặt bạn vừa chọn được giữ trong phiên này và sẽ được lưu khi ghi được trở lại; nếu "
                          "thoát Kivo trước đó, chúng sẽ mất.");
}

// Zero moved files is tested first, so that wording holds even when untouched is 0 as well. With
// moved 3 and untouched 2 the text gives both counts, then the save failure, then the note about
// the next scan.
QString batchStopped(int moved, int untouched, const FilePath& journal, const std::exception& error) {
    QString done;
    if (moved == 0) {
        done = QStringLiteral("Chưa chuyển tệp nào; các tệp vẫn ở chỗ cũ. ");
    } else if (untouched == 0) {
        done = QStringLiteral("Đã chuyển %1 tệp. ").arg(moved);
    } else {
        done = QStringLiteral("Đã chuyển %1 tệp; %2 tệp chưa chuyển và vẫn ở chỗ cũ. ").arg(moved).arg(untouched);
    }
    // The leading space separates this from notSaved, which ends in a bare full stop; the opening
    // sentences carry their own trailing space. With nothing moved there is nothing for a later
    // scan to record, so the note is empty.
    const QString after = moved == 0 ? QString()
                                     : QStringLiteral(" Khi ghi được trở lại, lần quét sau sẽ ghi nhận các tệp "
                                                      "đã chuyển.");
    return done + notSaved(journal, error) + after;
}

} // namespace kivo::DataFolderTexts

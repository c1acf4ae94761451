#pragma once

#include <QString>

namespace kivo::StructuredFilename {

// The Job-Purpose-Detail file name ("Lab3-Report-Summary.pdf"). Each part is trimmed and must be a
// valid name without ".", "\", a leading "-" or control and format characters; the extension is
// used as given and left out when empty. Throws when a part is unusable or the name is too long.
QString make(const QString& job, const QString& purpose, const QString& detail, const QString& extension);

// Why make() refuses the parts it is given.
inline QString incompleteText() {
    return QStringLiteral("Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn.");
}

} // namespace kivo::StructuredFilename

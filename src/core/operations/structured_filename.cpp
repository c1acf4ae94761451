/*
 * Builds one file name from three trimmed parts joined by hyphens, plus an optional extension.
 * Checks run in two rounds: each part alone through usablePart, then the assembled name, and a
 * failure in either throws KivoError. Only text is handled here; no file is touched.
 */
#include "core/operations/structured_filename.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"

#include <QChar>

#include <algorithm>

namespace kivo::StructuredFilename {

namespace {

bool hasControlOrFormat(const QString& text) {
    // Tested by code point: a format character beyond U+FFFF, such as U+E0001, is two surrogates
    // in a QString, and neither half has the format category.
    const QList<uint> codePoints = text.toUcs4();
    return std::ranges::any_of(codePoints, [](uint codePoint) {
        const QChar::Category category = QChar::category(codePoint);
        return category == QChar::Other_Control || category == QChar::Other_Format;
    });
}

// A part must stay one "-"-separated piece of one file name: no dot that would start an extension,
// no path characters, and nothing invisible.
bool usablePart(const QString& part) {
    return PathSafety::validName(part) && !part.contains(u'.') && !part.contains(u'\\') && !part.startsWith(u'-') &&
           !hasControlOrFormat(part);
}

} // namespace

QString make(const QString& job, const QString& purpose, const QString& detail, const QString& extension) {
    const QString parts[] = {job.trimmed(), purpose.trimmed(), detail.trimmed()};
    if (!std::ranges::all_of(parts, usablePart)) {
        throw KivoError(QStringLiteral("Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn."));
    }
    QString name = parts[0] + u'-' + parts[1] + u'-' + parts[2];
    if (!extension.isEmpty()) {
        name += u'.' + extension;
    }
    // Three parts that each pass can still be too long together, and the extension is checked
    // nowhere else.
    if (!PathSafety::validName(name)) {
        throw KivoError(QStringLiteral("Tên tệp quá dài hoặc không hợp lệ."));
    }
    return name;
}

} // namespace kivo::StructuredFilename

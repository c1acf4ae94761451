/*
 * Feeds rows of job, purpose, detail and extension to StructuredFilename::make and compares the
 * joined name, or the refusal text, with the row's last column. A helper turns both results into
 * one string, so accepted and refused input share a table.
 */
#include "core/base/errors.h"
#include "core/operations/structured_filename.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

const QString partsMessage =
    QString::fromUtf8("Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn.");
const QString tooLong = QString::fromUtf8("Tên tệp quá dài hoặc không hợp lệ.");

// A refusal comes back with a prefix, so it cannot pass for a name; an exception that is not a
// KivoError escapes and fails the test.
QString outcome(const QString& job, const QString& purpose, const QString& detail, const QString& extension) {
    try {
        return StructuredFilename::make(job, purpose, detail, extension);
    } catch (const KivoError& error) {
        return "refused: " + error.message();
    }
}

} // namespace

TEST(StructuredFilename, JoinsTrimmedPartsOrRefuses) {
    const QString zeroWidthJoiner = QString(QChar(0x200D));
    // Outer whitespace is trimmed, but a tab inside a part is refused. The last row's parts are
    // plain letters: 100 + 100 + 50, two hyphens and ".pdf" make 256 characters, refused for
    // length.
    const std::tuple<QString, QString, QString, QString, QString> cases[] = {
        {"Lab3", "Report", "Summary", "pdf", "Lab3-Report-Summary.pdf"},
        {" Lab3\n", "\tReport ", "Summary", "", "Lab3-Report-Summary"},
        {QString::fromUtf8("Đồ án"), QString::fromUtf8("Bìa"), "V2", "PSD", QString::fromUtf8("Đồ án-Bìa-V2.PSD")},
        {"Lab3", "Report", "v1.2", "pdf", "refused: " + partsMessage},
        {"Lab3", "-Report", "Summary", "pdf", "refused: " + partsMessage},
        {"", "Report", "Summary", "pdf", "refused: " + partsMessage},
        {"Lab3", "Re\tport", "Summary", "pdf", "refused: " + partsMessage},
        {"Lab3", "Report", "a" + zeroWidthJoiner + "b", "pdf", "refused: " + partsMessage},
        {"Lab\\3", "Report", "Summary", "pdf", "refused: " + partsMessage},
        {"Lab/3", "Report", "Summary", "pdf", "refused: " + partsMessage},
        {QString(100, u'a'), QString(100, u'b'), QString(50, u'c'), "pdf", "refused: " + tooLong},
    };
    for (const auto& [job, purpose, detail, extension, expected] : cases) {
        EXPECT_EQ(outcome(job, purpose, detail, extension), expected)
            << job.toStdString() << "|" << detail.toStdString();
    }
}

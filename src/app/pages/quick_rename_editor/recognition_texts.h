#pragma once

#include <QString>
#include <QStringList>

// The rename editor's texts that name what reads the text printed in a picture. They are kept once
// here, so that the interface's translation tables can follow them.
namespace kivo::RecognitionTexts {

// What reads the text: on-device text recognition.
inline QString serviceName() {
    return QStringLiteral("Nhận dạng chữ");
}

// The recognition button's label in the compact layout.
inline QString compactScanLabel() {
    return QStringLiteral("Đọc chữ");
}

// The first line read, or the first two joined by " · ", between double quotation marks after the
// service's name; `lines` is not empty.
inline QString linesNotice(const QStringList& lines) {
    return serviceName() + QStringLiteral(": \"") + lines.mid(0, 2).join(QStringLiteral(" · ")) + QStringLiteral("\"");
}

// The same when no project is known to apply a label to.
inline QString linesNoticeWithoutProject(const QStringList& lines) {
    return linesNotice(lines) + QStringLiteral(". Chọn job để áp dụng.");
}

// A sub-job label read from the picture and written into the name.
inline QString tokenNotice(const QString& token) {
    return QStringLiteral("✨ ") + serviceName() + QStringLiteral(" phát hiện '") + token +
           QStringLiteral("' trong ảnh!");
}

} // namespace kivo::RecognitionTexts

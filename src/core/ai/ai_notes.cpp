/*
 * Words a refused request's HTTP status twice, in English for the record and in Vietnamese for the
 * user, and reads the status back out of the recorded form. rejectedStatus() takes its pattern
 * from recordedRejection() itself, so both follow a change of wording together; notes already
 * stored with the former wording would then no longer be recognised.
 */
#include "core/ai/ai_notes.h"

#include <algorithm>

namespace kivo::AINotes {

namespace {

QString recordedRejection(int status) {
    return QStringLiteral("Gemini rejected this request (HTTP %1). No retry. Check Free Tier key/model access in "
                          "Settings.")
        .arg(status);
}

// What a status means for the user. The statuses the engine switches online AI off for (400, 401,
// 403, 404) say so; the others leave it on.
QString shownRejection(int status) {
    if (status >= 300 && status <= 399) {
        return QStringLiteral("Gemini chuyển hướng yêu cầu sang địa chỉ khác (HTTP %1). Kivo không đi theo để khóa "
                              "API không bị gửi tới nơi khác. Chưa sửa tệp, không tự thử lại.")
            .arg(status);
    }
    // The single statuses must be tested before the 400 to 499 range below, which would otherwise
    // take them: 404 gets the missing-model text, 418 the general refusal.
    if (status == 400) {
        return QStringLiteral("Gemini không nhận yêu cầu (HTTP %1): khóa API hoặc yêu cầu không hợp lệ. Đã tắt AI "
                              "trực tuyến; hãy kiểm tra khóa trong Cài đặt.")
            .arg(status);
    }
    if (status == 401 || status == 403) {
        return QStringLiteral("Gemini từ chối khóa API (HTTP %1). Đã tắt AI trực tuyến; hãy kiểm tra hoặc thay khóa "
                              "trong Cài đặt.")
            .arg(status);
    }
    if (status == 404) {
        return QStringLiteral("Gemini không tìm thấy mô hình cho khóa này (HTTP %1). Đã tắt AI trực tuyến; hãy kiểm "
                              "tra khóa và quyền dùng mô hình trong Cài đặt.")
            .arg(status);
    }
    if (status >= 400 && status <= 499) {
        return QStringLiteral("Gemini từ chối yêu cầu (HTTP %1). Chưa sửa tệp, không tự thử lại.").arg(status);
    }
    if (status >= 500 && status <= 599) {
        return QStringLiteral("Dịch vụ Gemini đang gặp lỗi (HTTP %1), không phải do khóa API. Chưa sửa tệp, không tự "
                              "thử lại.")
            .arg(status);
    }
    // Reached by statuses below 300 or above 599, such as 204.
    return QStringLiteral("Gemini trả lời bất thường (HTTP %1). Chưa sửa tệp, không tự thử lại.").arg(status);
}

} // namespace

RecordedText rejected(int status) {
    return {recordedRejection(status), shownRejection(status)};
}

std::optional<int> rejectedStatus(const QString& note) {
    // The text around the status, as rejected() records it.
    const QString written = recordedRejection(0);
    // The first "0" marks where the status goes, which holds only while the wording before it
    // contains no "0".
    const qsizetype at = written.indexOf(QLatin1Char('0'));
    const QStringView prefix = QStringView(written).left(at);
    const QStringView suffix = QStringView(written).mid(at + 1);
    // The note must be longer than both parts together, so at least one character is left between
    // them and they cannot overlap.
    if (note.size() <= prefix.size() + suffix.size() || !note.startsWith(prefix) || !note.endsWith(suffix)) {
        return std::nullopt;
    }
    const QStringView number = QStringView(note).mid(prefix.size(), note.size() - prefix.size() - suffix.size());
    // Digits only: toInt would also take a sign or spaces around them.
    if (number.size() > 3 ||
        !std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    // One to three digits are left, so the conversion cannot overflow: a note with HTTP 404 gives
    // 404, while one with HTTP 1000 has already given none.
    return number.toInt();
}

} // namespace kivo::AINotes

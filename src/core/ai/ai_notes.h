#pragma once

#include "core/base/recorded_text.h"

#include <QString>

#include <optional>

// The notes a request's record carries: why it failed, or what last changed it. The online-AI
// document keeps them in English, as it always has, and the user reads them in Vietnamese; each is
// written once here with both forms. A failure says what went wrong where the client could tell (the
// provider's status, the network, the clock, the answer), never only that something did.
namespace kivo::AINotes {

inline RecordedText quotaExhausted() {
    return {QStringLiteral("Provider quota exhausted. Online AI paused until tomorrow; no retry or paid fallback."),
            QStringLiteral("Đã hết hạn mức AI. Dừng đến ngày mai, không chuyển sang dịch vụ trả phí.")};
}

// The provider answered with a status other than 200 or 429. The status is part of the text; what the
// user reads says what that status means (a refused key, a missing model, a failing service, a
// redirect Kivo does not follow).
RecordedText rejected(int status);

// The status a recorded note of rejected() names; none for any other text.
std::optional<int> rejectedStatus(const QString& note);

inline RecordedText cancelled() {
    return {QStringLiteral("Request cancelled. It may already have reached Google; reserved usage is retained."),
            QStringLiteral("Đã hủy. Google có thể đã nhận yêu cầu; lượt này vẫn được tính.")};
}

inline RecordedText unreachable() {
    return {QStringLiteral("Network unreachable. The request was not sent and does not count toward today's limit."),
            QStringLiteral("Không kết nối được mạng. Yêu cầu chưa được gửi và không tính vào lượt hôm nay.")};
}

inline RecordedText timedOut() {
    return {QStringLiteral("Gemini did not answer in time. Nothing changed; no automatic retry."),
            QStringLiteral("Gemini không trả lời kịp trong thời gian cho phép. Chưa sửa tệp, không tự thử lại.")};
}

inline RecordedText connectionLost() {
    return {QStringLiteral("The connection to Gemini broke before the whole answer arrived. Nothing changed; no "
                           "automatic retry."),
            QStringLiteral("Mất kết nối tới Gemini trước khi nhận đủ câu trả lời. Chưa sửa tệp, không tự thử lại.")};
}

inline RecordedText answerTooLarge() {
    return {
        QStringLiteral("Gemini's answer was larger than Kivo accepts (256 KB). Nothing changed; no automatic retry."),
        QStringLiteral("Câu trả lời của Gemini lớn hơn mức Kivo nhận (256 KB). Chưa sửa tệp, không tự thử lại.")};
}

// The whole answer came, compressed, and would not unpack within the size Kivo accepts: a few
// kilobytes that unpack to far more, or data that does not unpack at all.
inline RecordedText answerNotUnpacked() {
    return {QStringLiteral("Gemini's compressed answer could not be unpacked within the 256 KB Kivo accepts. "
                           "Nothing changed; no automatic retry."),
            QStringLiteral("Câu trả lời nén của Gemini không giải nén được trong giới hạn 256 KB mà Kivo nhận. "
                           "Chưa sửa tệp, không tự thử lại.")};
}

inline RecordedText invalidAnswer() {
    return {QStringLiteral("Gemini's answer was not a valid suggestion. Nothing changed; no automatic retry."),
            QStringLiteral("Câu trả lời của Gemini không phải là gợi ý hợp lệ. Chưa sửa tệp, không tự thử lại.")};
}

// The answer was about a version of the file that is no longer on disk.
inline RecordedText fileChangedAfterUpload() {
    return {QStringLiteral("File changed after upload. Its AI suggestion was discarded."),
            QStringLiteral("Tệp đã thay đổi sau khi gửi. Đã bỏ gợi ý cũ.")};
}

// What no more precise note covers: the advice could not be saved.
inline RecordedText failed() {
    return {QStringLiteral(
                "AI request failed or returned an invalid/stale suggestion. Nothing changed; no automatic retry."),
            QStringLiteral("Yêu cầu AI lỗi hoặc gợi ý không còn hợp lệ. Chưa sửa tệp, không tự thử lại.")};
}

inline RecordedText automaticFailure() {
    return {QStringLiteral("Could not prepare/send automatically. Check settings or attach an exported PNG/JPG. No "
                           "automatic retry."),
            QStringLiteral("Không gửi tự động được. Kiểm tra cài đặt hoặc đính kèm PNG/JPG.")};
}

inline RecordedText interrupted() {
    return {QStringLiteral("Interrupted request. No automatic retry; its reserved usage is retained."),
            QStringLiteral("Yêu cầu bị gián đoạn. Không tự thử lại; lượt đã dùng vẫn được tính.")};
}

inline RecordedText renamed() {
    return {QStringLiteral("Renamed through the reviewed plan. Undo is available in History."),
            QStringLiteral("Đã đổi tên theo kế hoạch đã duyệt. Có thể hoàn tác trong Lịch sử.")};
}

} // namespace kivo::AINotes

#pragma once

#include "core/base/recorded_text.h"

#include <QString>

// What the journal's reconciliation writes into an entry that a crash, a lost volume or a stopped
// batch left unsettled and that it could not prove done. The history reads them back to tell an
// interrupted batch from one that only failed.
namespace kivo::InterruptionTexts {

inline RecordedText operation() {
    return {QStringLiteral("Interrupted operation; no retry. Inspect source and destination."),
            QStringLiteral("Thao tác bị gián đoạn; không tự làm lại. Hãy kiểm tra tệp ở nơi cũ và nơi mới.")};
}

// The disk shows the operation never began: its file is still where it was, as planned, and nothing
// is at its destination.
inline RecordedText notRun() {
    return {QStringLiteral("Interrupted before this operation ran. File left in place."),
            QStringLiteral("Lượt bị gián đoạn trước khi tới thao tác này. Tệp vẫn ở chỗ cũ.")};
}

inline RecordedText folder() {
    return {QStringLiteral("Interrupted directory operation. Folder preserved; inspect manually."),
            QStringLiteral("Tạo thư mục bị gián đoạn. Đã giữ nguyên thư mục; hãy tự kiểm tra.")};
}

} // namespace kivo::InterruptionTexts

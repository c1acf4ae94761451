#pragma once

#include "core/base/recorded_text.h"

#include <QString>

// Why an operation of a plan did not happen, as the validator, the executor and the mover refuse it:
// the journal records each in English beside the operation, and the user reads it in Vietnamese. A
// name or a folder fills %1.
namespace kivo::RefusalTexts {

inline RecordedText folderAccessMissing() {
    return {QStringLiteral("Folder access is missing or revoked. Reconnect the approved folders."),
            QStringLiteral("Quyền thư mục bị thiếu hoặc đã thu hồi. Hãy cấp quyền lại.")};
}

inline RecordedText invalidName() {
    return {QStringLiteral("Invalid or too-long destination filename."),
            QStringLiteral("Tên tệp không hợp lệ hoặc quá dài.")};
}

inline RecordedText identical() {
    return {QStringLiteral("Source and destination are identical."), QStringLiteral("Nguồn và đích trùng nhau.")};
}

// A new name that is no file name, or that changes the file's extension: refused before any plan.
inline QString invalidNewName() {
    return QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.");
}

inline RecordedText nameConflict(const QString& name) {
    return {QStringLiteral("Name conflict: %1 already exists. Nothing was overwritten.").arg(name),
            QStringLiteral("Trùng tên: %1 đã tồn tại. Chưa ghi đè tệp nào.").arg(name)};
}

// Whether the user's `issue` is the refusal of a taken name, whatever the name.
inline bool isNameConflict(const QString& issue) {
    const QString placeholder = QStringLiteral("%1");
    const QString shown = nameConflict(placeholder).shown;
    const qsizetype at = shown.indexOf(placeholder);
    return issue.size() > shown.size() - placeholder.size() && issue.startsWith(shown.left(at)) &&
           issue.endsWith(shown.mid(at + placeholder.size()));
}

// The file is no longer the one planned (edited, or replaced by another of its name). Checking it again
// as the file is now (Plans::asFilesAreNow) lifts it.
inline RecordedText sourceChanged() {
    return {QStringLiteral("Source changed since the plan was created. File left untouched."),
            QStringLiteral("Tệp đã thay đổi sau khi lập kế hoạch. Đã giữ nguyên tệp.")};
}

// The file changed less than the stability interval ago: the one refusal that passes by itself, once
// the file has been left alone for long enough.
inline RecordedText possiblyActive() {
    return {QStringLiteral("Possibly active — left untouched."),
            QStringLiteral("Tệp có thể đang được sửa. Đã giữ nguyên.")};
}

// What a plan says of `files` (RunReport::files) held back by possiblyActive: they pass by themselves.
inline QString waitForRest(const QString& files, int seconds) {
    return QStringLiteral("Chờ %1 đứng yên đủ %2 giây; Kivo tự kiểm tra lại.").arg(files).arg(seconds);
}

inline RecordedText moveRoles() {
    return {QStringLiteral("Move does not match approved watched-folder and project-home roles."),
            QStringLiteral("Đường dẫn không thuộc đúng thư mục đã cấp quyền.")};
}

inline RecordedText renameRoles() {
    return {QStringLiteral("Rename must remain in its folder and preserve the extension."),
            QStringLiteral("Đổi tên phải giữ nguyên thư mục và đuôi tệp.")};
}

inline RecordedText folderNotWritable(const QString& folder) {
    return {QStringLiteral("Destination folder is inaccessible or not writable: %1").arg(folder),
            QStringLiteral("Không ghi được vào thư mục đích: %1").arg(folder)};
}

inline RecordedText crossVolume() {
    return {QStringLiteral("Cross-volume moves are disabled in V1. File left untouched."),
            QStringLiteral("Chưa hỗ trợ chuyển khác ổ đĩa. Đã giữ nguyên tệp.")};
}

inline RecordedText inconsistentBatch() {
    return {QStringLiteral("Operation inconsistent with batch."), QStringLiteral("Thao tác không thuộc lượt này.")};
}

inline RecordedText folderInFilePlan() {
    return {QStringLiteral("Directory entries cannot be supplied in a file plan."),
            QStringLiteral("Kế hoạch chuyển tệp không được chứa thao tác tạo thư mục.")};
}

inline RecordedText staleUndo() {
    return {QStringLiteral("Undo no longer matches a completed journal operation."),
            QStringLiteral("Tệp không còn khớp nhật ký để hoàn tác.")};
}

inline RecordedText sharedDestination() {
    return {QStringLiteral("Two files share a destination in this batch."),
            QStringLiteral("Hai tệp có cùng đường dẫn đích.")};
}

inline RecordedText alreadyUndone() {
    return {QStringLiteral("Operation already undone."), QStringLiteral("Đã hoàn tác thao tác này.")};
}

inline RecordedText notAFolder(const QString& folder) {
    return {QStringLiteral("Destination component is not a folder: %1").arg(folder),
            QStringLiteral("Đường dẫn đích có một mục không phải thư mục: %1").arg(folder)};
}

inline RecordedText outsideAccess(const QString& folder) {
    return {QStringLiteral("Cannot create folders outside approved access: %1").arg(folder),
            QStringLiteral("Không thể tạo thư mục ngoài phạm vi đã cấp quyền: %1").arg(folder)};
}

inline RecordedText changedBeforeMove() {
    return {QStringLiteral("Source identity changed immediately before move. File left untouched."),
            QStringLiteral("Tệp đã thay đổi trước khi di chuyển. Đã giữ nguyên tệp.")};
}

inline RecordedText movedNotFlushed() {
    return {QStringLiteral("Move occurred but directory synchronization failed. Inspect recovery before continuing."),
            QStringLiteral("Đã chuyển tệp nhưng chưa đồng bộ được thư mục. Kiểm tra khôi phục trước khi tiếp tục.")};
}

inline RecordedText createdNotFlushed() {
    return {QStringLiteral("Directory created but synchronization failed."),
            QStringLiteral("Đã tạo thư mục nhưng chưa đồng bộ được.")};
}

inline RecordedText removedNotFlushed() {
    return {QStringLiteral("Directory removed but synchronization failed."),
            QStringLiteral("Đã xóa thư mục nhưng không ghi xuống đĩa được.")};
}

} // namespace kivo::RefusalTexts

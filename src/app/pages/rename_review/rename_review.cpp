/*
 * Reads job, purpose and detail out of an entry's current name, builds a name from edited parts,
 * and decides whether the result may be previewed. The functions hold no state. A failed build
 * becomes an empty optional in name(), which canPreview and previewBlockedReason take as their
 * input, so the button and its explanation follow from one value.
 */
#include "app/pages/rename_review/rename_review.h"

#include "core/base/errors.h"
#include "core/base/path_rules.h"
#include "core/classification/name_case_formatter.h"
#include "core/models/file_record.h"
#include "core/operations/structured_filename.h"

namespace kivo::RenameReview {

QString currentName(const JournalEntry& entry) {
    return entry.operation.destination.name();
}

Parts initialParts(const JournalEntry& entry, const std::vector<Project>& projects) {
    const QString stem = splitName(currentName(entry)).stem;
    const qsizetype first = stem.indexOf(u'-');
    const qsizetype second = first < 0 ? -1 : stem.indexOf(u'-', first + 1);
    // "a-b-c-d" gives "a", "b" and "c-d". "a-b" has only one hyphen, so second is -1 and the
    // projects are searched instead.
    if (second >= 0) {
        return {stem.left(first), stem.mid(first + 1, second - first - 1), stem.mid(second + 1)};
    }
    const Project* deepest = nullptr;
    qsizetype depth = -1;
    for (const Project& project : projects) {
        const qsizetype components = project.destinationFolder.components().size();
        // depth starts at -1, so even a folder with no components can win.
        if (components > depth && PathSafety::contains(entry.operation.destination, project.destinationFolder)) {
            deepest = &project;
            depth = components;
        }
    }
    if (!deepest) {
        return {};
    }
    return {NameCaseFormatter::projectToken(*deepest), QString(), QString()};
}

std::optional<QString> name(const JournalEntry& entry, const Parts& parts) {
    try {
        return StructuredFilename::make(parts.job, parts.purpose, parts.detail, extensionOf(currentName(entry)));
    } catch (const KivoError&) {
        // Only KivoError means that the parts make no name; other exceptions pass through.
        return std::nullopt;
    }
}

bool canPreview(const JournalEntry& entry, const std::optional<QString>& name) {
    return name && *name != currentName(entry);
}

QString previewBlockedReason(const JournalEntry& entry, const std::optional<QString>& name) {
    if (!name) {
        return QStringLiteral("Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn.");
    }
    // A name exists here, so a refusal can only mean that it equals the current one.
    if (!canPreview(entry, name)) {
        return QStringLiteral("Tên mới giống tên hiện tại: đổi một phần để có tên khác.");
    }
    return {};
}

} // namespace kivo::RenameReview

#include "moc_rename_review.cpp"

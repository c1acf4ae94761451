#include "core/studio/folder_naming.h"

#include "core/base/errors.h"
#include "core/operations/plan_building.h"
#include "core/operations/plan_destinations.h"
#include "core/operations/structured_filename.h"
#include "core/studio/file_insights.h"

#include <algorithm>

namespace kivo::FolderNaming {

namespace {

const QString& numberOverflow() {
    static const QString message = QStringLiteral("Số thứ tự đã vượt 99.999.");
    return message;
}

// The detail as the running number follows it. A detail that ends in a digit ("Post15") is closed
// with "_" first, or its number and the running one would read as one (Post15 and 3 as Post153).
QString numberedDetail(const QString& detail) {
    return !detail.isEmpty() && detail.back().isDigit() ? detail + u'_' : detail;
}

} // namespace

QString key(const Uuid& project, const FilePath& folder) {
    // FilePath is already standardised, so two spellings of one folder meet under one key.
    return uuidText(project) + u'|' + folder.path();
}

QString numberStem(const FolderNamingRule& rule) {
    return (rule.job + u'-' + rule.purpose + u'-' + numberedDetail(rule.detail)).toLower();
}

std::optional<std::int64_t> numberIn(const QString& filename, const QString& numberStem) {
    const QString stem = splitName(filename).stem.toLower();
    if (!stem.startsWith(numberStem)) {
        return std::nullopt;
    }
    const QString rest = stem.mid(numberStem.size());
    if (rest.isEmpty() || !std::all_of(rest.begin(), rest.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = rest.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

std::int64_t nextAfter(const FolderNamingRule& rule, std::optional<std::int64_t> largest) {
    if (!largest) {
        return std::max<std::int64_t>(1, rule.nextNumber);
    }
    if (*largest >= largestNumber) {
        return std::max<std::int64_t>(rule.nextNumber, largestNumber + 1);
    }
    return std::max({*largest + 1, rule.nextNumber, std::int64_t(1)});
}

std::int64_t nextNumber(const FolderNamingRule& rule, const std::vector<FileRecord>& files, const FilePath& folder) {
    if (!rule.isNumbered()) {
        return rule.nextNumber;
    }
    const QString stem = numberStem(rule);
    std::optional<std::int64_t> largest;
    for (const FileRecord& file : files) {
        if (file.url.parent() != folder) {
            continue;
        }
        if (auto number = numberIn(file.filename(), stem)) {
            largest = std::max(largest.value_or(*number), *number);
        }
    }
    return nextAfter(rule, largest);
}

QString name(const FolderNamingRule& rule, std::int64_t number, const QString& extension) {
    if (rule.isNumbered() && (number < 1 || number > largestNumber)) {
        throw KivoError(numberOverflow());
    }
    const QString detail = rule.isNumbered() ? numberedDetail(rule.detail) + QString::number(number) : rule.detail;
    return StructuredFilename::make(rule.job, rule.purpose, detail, extension);
}

OperationPlan plan(const std::vector<FileRecord>& records, const FilePath& folder, const FolderNamingRule& rule) {
    // Named in the order a person reads the names: Post2 before Post10, and v2 before final.
    const std::vector<FileRecord> chosen = FileInsights::readingOrder(FileInsights::unique(records));
    const auto elsewhere = [&](const FileRecord& record) { return record.url.parent() != folder; };
    if (chosen.empty() || chosen.size() > largestSelection || std::any_of(chosen.begin(), chosen.end(), elsewhere)) {
        throw KivoError(QStringLiteral("Chọn tệp trong cùng một thư mục để đổi tên."));
    }
    // Checked before any name is made, so a batch never ends half numbered. The first test keeps the
    // sum below from overflowing.
    const auto count = std::int64_t(chosen.size());
    if (rule.isNumbered() &&
        (rule.nextNumber < 1 || rule.nextNumber > largestNumber || rule.nextNumber + count - 1 > largestNumber)) {
        throw KivoError(numberOverflow());
    }
    const Uuid batch = newUuid();
    std::vector<PlannedOperation> renames;
    renames.reserve(chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const FileRecord& record = chosen[i];
        // An unnumbered rule ignores the number.
        const std::int64_t number = rule.isNumbered() ? rule.nextNumber + std::int64_t(i) : rule.nextNumber;
        const QString extension = extensionOf(record.filename());
        const FilePath destination = folder / name(rule, number, extension);
        renames.push_back(PlanBuilding::fileOperation(batch, record, destination, OperationType::rename));
    }
    // An unnumbered rule gives every file of one extension the same name: the later ones are numbered.
    return OperationPlan::make(batch, PlanDestinations::distinct(std::move(renames)));
}

} // namespace kivo::FolderNaming

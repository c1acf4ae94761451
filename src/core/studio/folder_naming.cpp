#include "core/studio/folder_naming.h"

#include "core/base/errors.h"
#include "core/operations/structured_filename.h"

#include <algorithm>
#include <optional>

namespace kivo::FolderNaming {

namespace {

// The number a stem carries after the rule's stem: digits only, and small enough to read.
std::optional<std::int64_t> trailingNumber(const QString& stem, const QString& ruleStem) {
    if (!stem.startsWith(ruleStem)) {
        return std::nullopt;
    }
    const QString rest = stem.mid(ruleStem.size());
    if (rest.isEmpty() || !std::all_of(rest.begin(), rest.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = rest.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

} // namespace

QString key(const Uuid& project, const FilePath& folder) {
    // FilePath is already standardised, so two spellings of one folder meet under one key.
    return uuidText(project) + u'|' + folder.path();
}

std::int64_t nextNumber(const FolderNamingRule& rule, const std::vector<FileRecord>& files, const FilePath& folder) {
    if (!rule.isNumbered()) {
        return rule.nextNumber;
    }
    const QString ruleStem = (rule.job + u'-' + rule.purpose + u'-' + rule.detail).toLower();
    std::optional<std::int64_t> largest;
    for (const FileRecord& file : files) {
        if (file.url.parent() != folder) {
            continue;
        }
        if (auto number = trailingNumber(splitName(file.filename()).stem.toLower(), ruleStem)) {
            largest = std::max(largest.value_or(*number), *number);
        }
    }
    if (!largest) {
        return std::max<std::int64_t>(1, rule.nextNumber);
    }
    if (*largest >= largestNumber) {
        return std::max<std::int64_t>(rule.nextNumber, largestNumber + 1);
    }
    return std::max({*largest + 1, rule.nextNumber, std::int64_t(1)});
}

QString name(const FolderNamingRule& rule, std::int64_t number, const QString& extension) {
    if (rule.isNumbered() && (number < 1 || number > largestNumber)) {
        throw KivoError(QStringLiteral("Số thứ tự đã vượt 99.999."));
    }
    const QString detail = rule.isNumbered() ? rule.detail + QString::number(number) : rule.detail;
    return StructuredFilename::make(rule.job, rule.purpose, detail, extension);
}

} // namespace kivo::FolderNaming

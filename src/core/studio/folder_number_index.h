#pragma once

#include "core/base/file_path.h"
#include "core/models/file_record.h"
#include "core/studio/folder_naming_rule.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kivo {

// FolderNaming::nextNumber for a list of files that grows while a rename plan is made. Asking
// nextNumber over the whole list for every planned file costs a scan per file, quadratic in the
// selection; this keeps, per folder and rule stem, the largest number already there, read once from
// the files directly in that folder and raised as files are added. The answers are nextNumber's own.
class FolderNumberIndex {
public:
    explicit FolderNumberIndex(std::vector<FileRecord> files);

    // What FolderNaming::nextNumber(rule, files, folder) gives over the files so far.
    std::int64_t nextNumber(const FolderNamingRule& rule, const FilePath& folder);
    void add(const FileRecord& file);

private:
    struct Folder {
        QStringList names;
        // Per rule stem asked for so far: the largest number the names carry, none when none does.
        QHash<QString, std::optional<std::int64_t>> largest;
    };

    void addName(const FilePath& folder, const QString& name);

    // Unnumbered rules never read the files, so they are sorted into folders only once a numbered
    // rule asks.
    std::vector<FileRecord> unsorted_;
    bool sorted_ = false;
    std::unordered_map<FilePath, Folder> folders_;
};

} // namespace kivo

/*
 * Answers running-number questions from per-folder name lists and cached maxima: files wait
 * unsorted until the first numbered rule asks, and from then on each added name goes straight to
 * its folder and raises the maxima cached there.
 */
#include "core/studio/folder_number_index.h"

#include "core/studio/folder_naming.h"

#include <algorithm>

namespace kivo {

namespace {

// A missing number changes nothing and the first one found replaces none: 7 and then 3 leaves 7.
void raise(std::optional<std::int64_t>& largest, std::optional<std::int64_t> number) {
    if (number) largest = std::max(largest.value_or(*number), *number);
}

} // namespace

FolderNumberIndex::FolderNumberIndex(std::vector<FileRecord> files) : unsorted_(std::move(files)) {}

std::int64_t FolderNumberIndex::nextNumber(const FolderNamingRule& rule, const FilePath& folder) {
    if (!rule.isNumbered()) {
        return rule.nextNumber;
    }
    if (!sorted_) {
        for (const FileRecord& file : unsorted_) addName(file.url.parent(), file.filename());
        unsorted_ = {};
        sorted_ = true;
    }
    Folder& entry = folders_[folder];
    const QString stem = FolderNaming::numberStem(rule);
    auto known = entry.largest.find(stem);
    if (known == entry.largest.end()) {
        std::optional<std::int64_t> largest;
        for (const QString& name : std::as_const(entry.names)) raise(largest, FolderNaming::numberIn(name, stem));
        // None is stored too, so a folder without matching names is not scanned again for this
        // stem.
        known = entry.largest.insert(stem, largest);
    }
    return FolderNaming::nextAfter(rule, *known);
}

void FolderNumberIndex::add(const FileRecord& file) {
    if (!sorted_) {
        unsorted_.push_back(file);
        return;
    }
    addName(file.url.parent(), file.filename());
}

void FolderNumberIndex::addName(const FilePath& folder, const QString& name) {
    Folder& entry = folders_[folder];
    // Kept even when no cached stem matches, because a stem first asked for later reads the whole
    // list.
    entry.names.append(name);
    for (auto known = entry.largest.begin(); known != entry.largest.end(); ++known) {
        raise(known.value(), FolderNaming::numberIn(name, known.key()));
    }
}

} // namespace kivo

#pragma once

#include "core/appearance/folder_metadata.h"

#include <map>
#include <vector>

namespace kivo::testing {

// Folder labels and tags as a test sets them. A folder the test never set cannot be read, as a
// missing folder or a file system without the attributes. Label writes are recorded and land in
// `folders` unless `refuseWrites` is set. Used from one thread at a time.
class FakeFolderMetadata : public FolderMetadata {
public:
    struct LabelWrite {
        FilePath folder;
        int label = 0;
        bool operator==(const LabelWrite&) const = default;
    };

    std::map<FilePath, LabelAndTags> folders;
    std::vector<LabelWrite> labelWrites;
    bool refuseWrites = false;

    std::optional<LabelAndTags> readLabelAndTags(const FilePath& folder) override {
        const auto found = folders.find(folder);
        if (found == folders.end()) return std::nullopt;
        return found->second;
    }

    bool writeLabel(const FilePath& folder, int label) override {
        labelWrites.push_back({folder, label});
        if (refuseWrites) return false;
        folders[folder].label = label == 0 ? std::nullopt : std::optional<int>(label);
        return true;
    }
};

} // namespace kivo::testing

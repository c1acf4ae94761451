#pragma once

#include "core/appearance/folder_metadata.h"

#include <map>
#include <vector>

namespace kivo::testing {

// Folder labels and tags as a test sets them. A folder the test never set cannot be read, as a
// missing folder or a file system without the attributes. Every write is recorded, in order, in
// `calls`; label writes also in `labelWrites` and land in `folders` unless `refuseWrites` is set;
// icons land in `icons` unless `refuseIcons` is set. Used from one thread at a time.
class FakeFolderMetadata : public FolderMetadata {
public:
    enum class Operation { writeLabel, setCustomIcon, removeCustomIcon, touchModificationDate };

    struct Call {
        Operation operation;
        FilePath folder;
        bool operator==(const Call&) const = default;
    };

    struct LabelWrite {
        FilePath folder;
        int label = 0;
        bool operator==(const LabelWrite&) const = default;
    };

    std::map<FilePath, LabelAndTags> folders;
    std::vector<LabelWrite> labelWrites;
    bool refuseWrites = false;

    // The PNG bytes of each folder's current custom icon.
    std::map<FilePath, QByteArray> icons;
    bool refuseIcons = false;
    bool iconsSupported = true;

    std::vector<Call> calls;

    std::optional<LabelAndTags> readLabelAndTags(const FilePath& folder) override {
        const auto found = folders.find(folder);
        if (found == folders.end()) return std::nullopt;
        return found->second;
    }

    bool writeLabel(const FilePath& folder, int label) override {
        calls.push_back({Operation::writeLabel, folder});
        labelWrites.push_back({folder, label});
        if (refuseWrites) return false;
        folders[folder].label = label == 0 ? std::nullopt : std::optional<int>(label);
        return true;
    }

    bool setCustomIcon(const FilePath& folder, const QByteArray& png) override {
        calls.push_back({Operation::setCustomIcon, folder});
        if (refuseIcons) return false;
        icons[folder] = png;
        return true;
    }

    bool removeCustomIcon(const FilePath& folder) override {
        calls.push_back({Operation::removeCustomIcon, folder});
        if (refuseIcons) return false;
        icons.erase(folder);
        return true;
    }

    bool touchModificationDate(const FilePath& folder) override {
        calls.push_back({Operation::touchModificationDate, folder});
        return !refuseWrites;
    }

    bool customIconsSupported(const FilePath&) override { return iconsSupported; }
};

} // namespace kivo::testing

#pragma once

#include "core/base/file_path.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace kivo {

// A folder's file-manager label and colour tags, as stored on it.
struct LabelAndTags {
    // 1 to 7; none when the folder has no label or an unreadable one.
    std::optional<int> label;
    // In the order the folder lists them.
    QStringList tags;
};

// The one way folder styling reaches a folder, so that the rules above it are tested against a fake.
// Implementations keep no state between calls and may be called from any thread; they never throw.
class FolderMetadata {
public:
    virtual ~FolderMetadata() = default;

    // The folder's label and tags; none when they cannot be read (no folder there, a link, a file
    // system without the attributes, no permission).
    virtual std::optional<LabelAndTags> readLabelAndTags(const FilePath& folder) = 0;
    // Gives the folder label 1 to 7, or takes its label off with 0; false when that did not happen.
    virtual bool writeLabel(const FilePath& folder, int label) = 0;

    // Shows the picture in `png` (PNG bytes) as the folder's icon in the file manager; false when the
    // icon was not set.
    virtual bool setCustomIcon(const FilePath& folder, const QByteArray& png) = 0;
    // Gives the folder its ordinary icon back; false when that did not happen.
    virtual bool removeCustomIcon(const FilePath& folder) = 0;
    // Sets the folder's modification time to now, which also tells a file manager showing the folder
    // to draw it afresh; false when that did not happen.
    virtual bool touchModificationDate(const FilePath& folder) = 0;
    // Whether this desktop can show a custom icon on the folder at all, so that a caller can say why
    // an icon was not set.
    virtual bool customIconsSupported(const FilePath& folder) = 0;
};

} // namespace kivo

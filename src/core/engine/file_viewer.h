#pragma once

#include "core/base/file_path.h"

#include <QString>

namespace kivo {

// What the user reads when nothing on the desktop could show `folder`, a path.
inline QString folderNotShownText(const QString& folder) {
    return QStringLiteral("Không có ứng dụng nào mở được thư mục: ") + folder;
}

// The desktop's file manager and its type associations.
class FileViewer {
public:
    virtual ~FileViewer() = default;
    // Shows an item selected in its folder, or else the folder itself. Showing is a courtesy: it never
    // throws; false when nothing on the desktop could show it, which the caller tells the user.
    virtual bool reveal(const FilePath& item) noexcept = 0;
    // Shows the folder's contents; false as for reveal.
    virtual bool showFolder(const FilePath& folder) noexcept = 0;
    // Opens the file in the application the desktop associates with its type; true once an application
    // has taken it, false when none could.
    virtual bool open(const FilePath& file) noexcept = 0;
};

} // namespace kivo

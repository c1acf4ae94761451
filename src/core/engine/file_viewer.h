#pragma once

#include "core/base/file_path.h"

namespace kivo {

// The desktop's file manager and its type associations.
class FileViewer {
public:
    virtual ~FileViewer() = default;
    // Shows an item selected in its folder. Showing is a courtesy: it returns at once and never fails
    // its caller.
    virtual void reveal(const FilePath& item) noexcept = 0;
    // Shows the folder's contents. A courtesy as well: it returns at once and never fails its caller.
    virtual void showFolder(const FilePath& folder) noexcept = 0;
    // Opens the file in the application the desktop associates with its type; true once an application
    // has taken it, false when none could.
    virtual bool open(const FilePath& file) noexcept = 0;
};

} // namespace kivo

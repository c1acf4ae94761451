#pragma once

#include "core/base/file_path.h"

namespace kivo {

// The desktop's file manager, asked to show an item selected in its folder. Showing is a courtesy:
// it returns at once and never fails its caller.
class FileViewer {
public:
    virtual ~FileViewer() = default;
    virtual void reveal(const FilePath& item) noexcept = 0;
};

} // namespace kivo

#pragma once

#include "core/base/file_path.h"
#include "core/models/file_record.h"

#include <vector>

namespace kivo {

// The shallow scan of the watched folders: the regular files directly inside each root.
class FileScanner {
public:
    // Never throws: a root that cannot be used costs an error text "<root path>: <reason>", an item
    // that cannot be read an error text "<name>: <reason>", and everything readable is still returned.
    // Hidden items, system litter, sub-folders and links are left out without a word, except a link
    // that points at nothing, which is told in `danglingLinks` ("<name>: <where it points> …"). Files
    // come out sorted by path (code-point order; stable, so equal paths keep their order of
    // discovery).
    ScanResult scan(const std::vector<FilePath>& roots) const;
};

} // namespace kivo

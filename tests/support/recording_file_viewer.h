#pragma once

#include "core/engine/file_viewer.h"

#include <vector>

namespace kivo::testing {

// A desktop that remembers what it was asked to show (items, folders) and open; `opens` is its answer to each open.
class RecordingFileViewer : public FileViewer {
public:
    void reveal(const FilePath& item) noexcept override { shown.push_back(item); }
    void showFolder(const FilePath& folder) noexcept override { shownFolders.push_back(folder); }
    bool open(const FilePath& file) noexcept override {
        opened.push_back(file);
        return opens;
    }

    std::vector<FilePath> shown;
    std::vector<FilePath> shownFolders;
    std::vector<FilePath> opened;
    bool opens = true;
};

} // namespace kivo::testing

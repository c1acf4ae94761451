#pragma once

#include "core/engine/file_viewer.h"

#include <vector>

namespace kivo::testing {

// A desktop that remembers what it was asked to show (items, folders) and open; `opens` is its answer to
// each open, `shows` to each showing.
class RecordingFileViewer : public FileViewer {
public:
    bool reveal(const FilePath& item) noexcept override {
        shown.push_back(item);
        return shows;
    }
    bool showFolder(const FilePath& folder) noexcept override {
        shownFolders.push_back(folder);
        return shows;
    }
    bool open(const FilePath& file) noexcept override {
        opened.push_back(file);
        return opens;
    }

    std::vector<FilePath> shown;
    std::vector<FilePath> shownFolders;
    std::vector<FilePath> opened;
    bool opens = true;
    bool shows = true;
};

} // namespace kivo::testing

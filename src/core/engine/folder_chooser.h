#pragma once

#include "core/base/file_path.h"

#include <QString>

#include <optional>

namespace kivo {

// What a folder panel shows: the default button's title, the message above the folder list, and
// the folder it opens in (none: the user's home folder).
struct FolderPanel {
    QString prompt;
    QString message;
    std::optional<FilePath> openIn = std::nullopt;
};

// The modal panel in which the user picks one folder (folders only, one at a time). The interface
// supplies it and shows it on the main thread, outside any engine call; the engine never shows one.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // The chosen folder, or none when the user cancelled.
    virtual std::optional<FilePath> chooseFolder(const FolderPanel& panel) = 0;
};

} // namespace kivo

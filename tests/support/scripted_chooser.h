#pragma once

#include "core/engine/folder_chooser.h"
#include "core/engine/image_chooser.h"

#include <functional>
#include <optional>
#include <utility>

namespace kivo::testing {

// The folder panel as a test scripts it: each showing calls `choose` with the panel shown.
class ScriptedChooser : public FolderChooser {
public:
    explicit ScriptedChooser(std::function<std::optional<FilePath>(const FolderPanel&)> choose)
        : choose_(std::move(choose)) {}
    std::optional<FilePath> chooseFolder(const FolderPanel& panel) override { return choose_(panel); }

private:
    std::function<std::optional<FilePath>(const FolderPanel&)> choose_;
};

// The image panel the same way.
class ScriptedImageChooser : public ImageChooser {
public:
    explicit ScriptedImageChooser(std::function<std::optional<FilePath>(const ImagePanel&)> choose)
        : choose_(std::move(choose)) {}
    std::optional<FilePath> chooseImage(const ImagePanel& panel) override { return choose_(panel); }

private:
    std::function<std::optional<FilePath>(const ImagePanel&)> choose_;
};

} // namespace kivo::testing

#pragma once

#include "core/base/file_path.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

// What an image panel shows: the default button's title, the message above the file list, and the
// name filters ("PNG/JPEG (*.png *.PNG …)") that decide which files can be picked.
struct ImagePanel {
    QString prompt;
    QString message;
    QStringList nameFilters;
};

// The modal panel in which the user picks one picture file (files only, one at a time). The interface
// supplies it and shows it on the main thread, outside any engine call; the engine never shows one.
class ImageChooser {
public:
    virtual ~ImageChooser() = default;
    // The chosen file, or none when the user cancelled.
    virtual std::optional<FilePath> chooseImage(const ImagePanel& panel) = 0;
};

} // namespace kivo

#pragma once

#include "core/base/file_path.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kivo {

// What a drop on the sidebar's drop tile comes to. The tile takes one file of this computer at a
// time, and only while no other action runs; everything else ends as a text for the main window's
// alert.
struct TileDrop {
    // The drag source is told the drop was taken.
    bool accepted = false;
    // The file to hand to the view model.
    std::optional<FilePath> file;
    // The text for the alert.
    std::optional<QString> error;

    // `items` are the dropped URLs, one per dragged item; `busy` whether an action runs. A single item
    // is taken at once, then read as a file: a "file" URL whose host is empty or "localhost" (a file
    // named on another machine is not one here).
    static TileDrop of(const QList<QUrl>& items, bool busy);

    bool operator==(const TileDrop&) const = default;
};

} // namespace kivo

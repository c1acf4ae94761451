#pragma once

#include "core/base/file_path.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kivo {

// What a drop on the sidebar's drop tile comes to: a file for the view model, or the text for the
// main window's alert. The tile takes one file of this computer at a time, and only while no other
// action runs.
struct TileDrop {
    std::optional<FilePath> file;
    std::optional<QString> error;

    // `items` are the dropped URLs, one per dragged item; `busy` whether an action runs. No item, two
    // or more, or a busy moment refuse the drop as a whole; a single item is then read as a file: a
    // "file" URL whose host is empty or "localhost". A file named on another machine is not one here,
    // even though QUrl::toLocalFile() would make a local-looking path of it.
    static TileDrop of(const QList<QUrl>& items, bool busy);

    bool operator==(const TileDrop&) const = default;
};

} // namespace kivo

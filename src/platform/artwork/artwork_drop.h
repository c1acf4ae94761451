#pragma once

#include "core/base/file_path.h"

#include <QByteArray>
#include <QMimeData>

#include <optional>

namespace kivo {

// What a drop on the project editor's folder brings: a file of this computer, the picture's own
// bytes, or nothing (refused).
struct ArtworkDropChoice {
    std::optional<FilePath> file;
    QByteArray bytes;

    bool refused() const { return !file && bytes.isEmpty(); }
};

namespace ArtworkDrop {

// Only the first URL counts. A local file URL is that file; a web address is never fetched: the
// picture bytes the source offers beside it are taken instead, or the drop is refused. Without URLs
// the offered picture bytes are taken. Anything else (plain text) is refused.
ArtworkDropChoice choose(const QMimeData& data);

} // namespace ArtworkDrop

} // namespace kivo

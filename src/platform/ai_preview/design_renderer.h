#pragma once

#include "core/base/file_path.h"

#include <QImage>
#include <QSize>

namespace kivo {

// Design-file pictures for the model are at most this large.
inline constexpr QSize aiPreviewBox(1024, 1024);

// Draws a design file's picture for the model. It runs on the preview pool and may take long: the
// thumbnail job that calls it gives up waiting after its time-out. An interface, so that tests can
// give one that answers late or not at all.
class DesignRenderer {
public:
    virtual ~DesignRenderer() = default;
    // The picture of the file as it is now, within `aiPreviewBox`, or a null image when there is none.
    virtual QImage render(const FilePath& file) = 0;
};

// The application's renderer: the thumbnail layer's design reader (Photoshop composites and
// thumbnails, PDF-compatible Illustrator files) over the file opened without following links.
class DesignFileRenderer final : public DesignRenderer {
public:
    QImage render(const FilePath& file) override;
};

} // namespace kivo

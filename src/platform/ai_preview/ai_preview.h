#pragma once

#include "core/base/file_path.h"
#include "core/engine/image_chooser.h"
#include "core/models/file_record.h"
#include "platform/ai_preview/ai_thumbnail_job.h"
#include "platform/ai_preview/design_renderer.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QThreadPool;

// The only picture of a file the hosted model ever receives: a small JPEG on white, made from a raster
// image, from a design file's rendered picture, or from an exported PNG/JPEG the user attaches
// instead. Every failure is a KivoError with the text the user reads, except those of the path and
// identity checks of an attachment, which pass through.
namespace kivo::AIPreview {

// The largest picture encoded, in pixels on either side, and the largest JPEG sent.
inline constexpr int largestSide = 2048;
inline constexpr qsizetype largestJpeg = 1'048'576;
// The largest export the user may attach.
inline constexpr std::uint64_t largestExport = 20'971'520;

// The pool every preview is made on, raster pictures, design renders and attachments alike: two
// threads of its own, so that a slow design file never holds up the pages' file thumbnails.
QThreadPool& pool();

// How design files are drawn: the application's renderer and the time-out, or a test's.
struct DesignRendering {
    std::shared_ptr<DesignRenderer> renderer = std::make_shared<DesignFileRenderer>();
    std::chrono::milliseconds timeout = AIThumbnailJob::defaultTimeout;
};

// A preview being made. The call holds the design job: letting go of `cancel` before the answer
// cancels the wait.
struct Call {
    // The JPEG, a KivoError, or cancelled.
    QFuture<QByteArray> jpeg;
    // Ends the wait as cancelled unless it has ended; safe from any thread, any number of times.
    std::function<void()> cancel;
};

// The JPEG for a scanned file, made on the pool: files no preview can be made of are refused first;
// "psd" and "ai" are rendered by a thumbnail job, every other supported file goes through `raster`.
// The file's path is what is previewed, as it is now.
Call make(const FileRecord& file, const DesignRendering& design = {});

// A raster image's JPEG: read without following links and only while it stays the version whose
// identity was read first, decoded within 1024 × 1024 (never enlarged, upright, first frame).
QByteArray raster(const FilePath& path);

// The picture on opaque white as a JPEG of quality 70: refused when wider or taller than 2048 pixels
// or when the JPEG comes out over 1 MiB.
QByteArray jpeg(const QImage& image);

// The JPEG of an export the user chose: no symbolic link on its path, at most 20 MiB, and the same
// version after its preview as before it. `afterPreview` runs between the preview and the second look
// at the file, for tests that change it there. A plain call: run it on the pool, not the main thread.
QByteArray attachment(const FilePath& path, const std::function<void()>& afterPreview = {});

// The panel in which the user picks the export: PNG and JPEG in either letter case.
ImagePanel exportPanel();

} // namespace kivo::AIPreview

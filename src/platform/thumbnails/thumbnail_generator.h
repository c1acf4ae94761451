#pragma once

#include "core/base/file_path.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <QImage>

#include <cstdint>
#include <functional>

namespace kivo {

// Files larger than this (50 MiB) are never read for a picture: a thumbnail is not worth holding
// that much of a file in memory, and such files are mostly videos and archives anyway.
inline constexpr std::uint64_t thumbnailSizeLimit = 52'428'800;

// One file version to draw. Nothing is read unless the file at `file` is still exactly `expected`,
// before and after its bytes are read.
struct ThumbnailRequest {
    FilePath file;
    FileIdentity expected;
    // The picture fits a square of this many points; it is drawn at twice that in pixels, so that it
    // stays sharp on a scaled screen.
    int pixelSize = 1000;
};

// Makes thumbnails off the main thread. The interface lets the views be tested with a generator whose
// answers the test hands out itself, in any order.
class ThumbnailGenerator {
public:
    // The picture, or a null image when the file cannot be drawn (unreadable, changed, no reader).
    using Completion = std::function<void(const QImage&)>;

    virtual ~ThumbnailGenerator() = default;

    // Starts drawing; `completion` runs later on the thread that called, never inside this call.
    virtual void generate(const Uuid& id, const ThumbnailRequest& request, Completion completion) = 0;
    // Gives up the request `id`: its completion does not run any more, if it has not run yet.
    virtual void cancel(const Uuid& id) = 0;
};

} // namespace kivo

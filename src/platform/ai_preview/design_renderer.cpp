#include "platform/ai_preview/design_renderer.h"

#include "core/metadata/metadata.h"
#include "platform/thumbnails/thumbnail_reader.h"

namespace kivo {

QImage DesignFileRenderer::render(const FilePath& file) {
    try {
        // The version at the path now: a file changed since its scan is previewed as it is, and the
        // engine tells the change apart with its own check.
        return ThumbnailReader::designPicture(file, Metadata::identity(file), aiPreviewBox);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace kivo

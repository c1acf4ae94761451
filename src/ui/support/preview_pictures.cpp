/*
 * Hands QML the renderer's two sample pictures as the byte arrays SamplePictures returns.
 */
#include "ui/support/preview_pictures.h"

#include "render/sample_pictures.h"

namespace kivo {

QByteArray PreviewPictures::heart() const {
    return SamplePictures::heart();
}

QByteArray PreviewPictures::landscape() const {
    return SamplePictures::landscape();
}

} // namespace kivo

#pragma once

// STAND-IN, to be deleted: the shared cache of file thumbnails for the feedback card belongs with the
// lazy thumbnails, which are not in the tree yet. Until then it holds nothing, so the trash feedback
// carries no image. When the cache lands, include its header instead of this file and delete this file.

#include <QImage>
#include <QString>

namespace kivo::KivoFeedbackImages {

inline QImage image(const QString& /*fingerprint*/) {
    return {};
}
inline void clear() {}

} // namespace kivo::KivoFeedbackImages

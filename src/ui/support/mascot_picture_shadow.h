#pragma once

#include "ui/support/view_picture_provider.h"

#include <QCache>
#include <QColor>
#include <QImage>
#include <QMutex>

namespace kivo {

// The drop shadow of one of the mascot's 2D pictures: the picture drawn `pixels` square, its alpha
// blurred by `blur` pixels and filled with `color`, on a canvas grown by the blur's reach on every
// side. Null for a name the catalogue does not hold.
QImage mascotPictureShadow(const QString& name, int pixels, double blur, const QColor& color);

// Serves "image://mascotshadow/NAME/PIXELS/BLUR/RRGGBB". It keeps what it made by address, so a
// picture, a size and a blur are blurred once however many mascots show them.
class MascotPictureShadowProvider : public ViewPictureProvider {
public:
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QMutex mutex_; // views may load from their image thread
    // Bounded by bytes: at most 64 MiB of shadows, least recently used dropped first. A shadow is the
    // picture's square grown by its blur, a few hundred KiB at the sizes the mascots are shown, so this
    // holds every mood, size and blur the windows show at once; a dropped one is blurred again.
    QCache<QString, QImage> made_{64 * 1024 * 1024};
};

} // namespace kivo

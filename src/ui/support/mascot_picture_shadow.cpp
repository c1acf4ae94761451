/*
 * Draws a tinted, blurred silhouette of a catalogue picture and serves it to QML by address. The
 * provider splits the address into its parts, clamps them, and caches the result under the whole
 * id.
 */
#include "ui/support/mascot_picture_shadow.h"

#include "render/alpha_blur.h"
#include "render/asset_catalogue.h"

#include <QPainter>

namespace kivo {

QImage mascotPictureShadow(const QString& name, int pixels, double blur, const QColor& color) {
    const QImage picture = AssetCatalogue::image(name, QSize(pixels, pixels));
    if (picture.isNull()) return {};
    const int reach = blurReach(blur);
    QImage canvas(pixels + 2 * reach, pixels + 2 * reach, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas is read.
        QPainter painter(&canvas);
        painter.drawImage(reach, reach, picture);
    }
    const QImage coverage = alphaBlur(canvas, blur);
    for (int y = 0; y < canvas.height(); ++y) {
        const uchar* alpha = coverage.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            // The blurred alpha replaces the drawn picture, premultiplied as the canvas format
            // requires.
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha[x]));
        }
    }
    return canvas;
}

QImage MascotPictureShadowProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    // Held through the drawing too, so a second request for the same id waits and finds it cached.
    const QMutexLocker lock(&mutex_);
    if (const QImage* made = made_.object(id)) {
        if (size) *size = made->size();
        return *made;
    }
    const auto parts = id.split(u'/');
    // A missing or unreadable number parses as 0, so the size becomes 1 pixel and the blur 0.
    const int pixels = qBound(1, parts.value(1).toInt(), 2048);
    const double blur = qBound(0.0, parts.value(2).toDouble(), 100.0);
    const QColor color = QColor::fromString(u'#' + parts.value(3));
    QImage image = mascotPictureShadow(parts.value(0), pixels, blur, color.isValid() ? color : Qt::black);
    if (size) *size = image.size();
    made_.insert(id, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    return image;
}

} // namespace kivo

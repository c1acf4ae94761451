/*
 * Draws a rounded box's blurred shadow as a small image whose middle can be stretched, and serves
 * it to QML by an id that holds radius, blur and colour.
 */
#include "ui/support/shadow_image.h"

#include "render/alpha_blur.h"

#include <QPainter>
#include <QPainterPath>

namespace kivo {

int ShadowGeometry::spread() const {
    return blurReach(blurRadius);
}

int ShadowGeometry::border() const {
    // The box starts one spread in from the edge, and the blur changes its corner for one more
    // spread inwards: radius 10 and spread 6 give 22.
    return cornerRadius + 2 * spread();
}

int ShadowGeometry::side() const {
    // The extra pixel is the middle that stretches: borders of 22 give a side of 45.
    return 2 * border() + 1;
}

QImage shadowImage(const ShadowGeometry& geometry, const QColor& color) {
    const int side = geometry.side();
    const int spread = geometry.spread();
    QImage shape(side, side, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        // The block ends the painter before the blur reads the image.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(spread, spread, side - 2 * spread, side - 2 * spread), geometry.cornerRadius,
                            geometry.cornerRadius);
        painter.fillPath(path, Qt::black);
    }
    const QImage coverage = alphaBlur(shape, geometry.blurRadius);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        const uchar* alpha = coverage.constScanLine(y);
        for (int x = 0; x < side; ++x) {
            image.setPixel(x, y, qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha[x])));
        }
    }
    return image;
}

QImage ShadowProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    // Always the natural size: the nine-patch borders are counted in the image's own pixels.
    const auto parts = id.split('/');
    const int radius = parts.value(0).toInt();
    const int blur = parts.value(1).toInt();
    const QColor color = QColor::fromString(u'#' + parts.value(2));
    // Missing or unreadable numbers count as 0 and large ones are capped: "500/8/ff0000" gives
    // radius 200, blur 8 and red.
    QImage image = shadowImage({qBound(0, radius, 200), qBound(0, blur, 100)}, color.isValid() ? color : Qt::black);
    if (size) {
        *size = image.size();
    }
    return image;
}

} // namespace kivo

/*
 * Paints a picture scaled into the item and clipped to rounded corners. A source is read at once,
 * on the calling thread, and goes through setImage like a picture set from C++; each setter then
 * asks for a repaint, and paint works out the geometry anew from the current fields.
 */
#include "ui/support/rounded_image.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace kivo {

RoundedImage::RoundedImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void RoundedImage::setImage(const QImage& image) {
    image_ = image;
    Q_EMIT imageChanged();
    update();
}

void RoundedImage::setSource(const QUrl& source) {
    if (source_ == source) {
        return;
    }
    source_ = source;
    // Raised before the picture is read, so a handler of this signal still sees the previous
    // image.
    Q_EMIT sourceChanged();
    // Only local pictures (files and bundled resources) are read here; anything else stays empty.
    QString path;
    if (source.isLocalFile()) {
        path = source.toLocalFile();
    } else if (source.scheme() == QLatin1String("qrc")) {
        path = ':' + source.path();
    }
    QImageReader reader(path);
    // Turns the picture as its stored orientation says, as photos from cameras often need.
    reader.setAutoTransform(true);
    // A failed read gives a null image as well, so the previous picture is cleared rather than
    // left under the new source.
    setImage(path.isEmpty() ? QImage() : reader.read());
}

void RoundedImage::setRadius(qreal radius) {
    if (qFuzzyCompare(radius_, radius)) {
        return;
    }
    radius_ = radius;
    Q_EMIT radiusChanged();
    update();
}

void RoundedImage::setCropToFill(bool crop) {
    if (cropToFill_ == crop) {
        return;
    }
    cropToFill_ = crop;
    Q_EMIT cropToFillChanged();
    update();
}

void RoundedImage::setEdgeColor(const QColor& color) {
    if (edgeColor_ == color) {
        return;
    }
    edgeColor_ = color;
    Q_EMIT edgeColorChanged();
    update();
}

void RoundedImage::paint(QPainter* painter) {
    if (image_.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    const QRectF frame(0, 0, width(), height());
    // A 400×200 picture in a 100×100 frame becomes 200×100 when cropped, with 50 cut off at the
    // left and right, and 100×50 when fitted, with 25 left free above and below.
    const QSizeF scaled =
        QSizeF(image_.size()).scaled(frame.size(), cropToFill_ ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), scaled);
    target.moveCenter(frame.center());
    // Fit: the frame shrinks to the picture so the corners round the picture, not empty space.
    const QRectF shape = cropToFill_ ? frame : target;
    QPainterPath clip;
    clip.addRoundedRect(shape, radius_, radius_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    painter->drawImage(target, image_);
    if (edgeColor_.alpha() > 0) {
        // Inside the shape, where the clip keeps the whole line.
        painter->setPen(QPen(edgeColor_, 1));
        painter->setBrush(Qt::NoBrush);
        const qreal inset = 0.5;
        // A pen 1 wide reaches 0.5 to either side of its path, hence the inset. The radius shrinks
        // with it, 12 to 11.5, to keep the line parallel to the clipped corner.
        painter->drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), qMax<qreal>(0, radius_ - inset),
                                 qMax<qreal>(0, radius_ - inset));
    }
}

} // namespace kivo

#include "moc_rounded_image.cpp"

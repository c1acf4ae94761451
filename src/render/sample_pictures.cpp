/*
 * Paints two small vector scenes into images and hands them back as PNG bytes. Each call draws
 * from fixed coordinates and takes no input, and an encoding that fails gives an empty array.
 */
#include "render/sample_pictures.h"

#include "render/folder_styling.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kivo::SamplePictures {

QByteArray heart() {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the area around the heart has to be cleared.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Runs from the bottom tip up the left lobe to the notch at (100, 55), then back down the
    // right lobe, mirrored about x = 100.
    QPainterPath heart(QPointF(100, 180));
    heart.cubicTo(QPointF(20, 120), QPointF(0, 60), QPointF(50, 30));
    heart.cubicTo(QPointF(80, 12), QPointF(100, 40), QPointF(100, 55));
    heart.cubicTo(QPointF(100, 40), QPointF(120, 12), QPointF(150, 30));
    heart.cubicTo(QPointF(200, 60), QPointF(180, 120), QPointF(100, 180));
    painter.fillPath(heart, QColor(0xE6, 0x39, 0x46));
    painter.end();
    return FolderStyling::pngData(image).value_or(QByteArray());
}

QByteArray landscape() {
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(0x4F, 0x9D, 0xF5));
    sky.setColorAt(1, QColor(0xC9, 0xE8, 0xFF));
    // Covers every pixel, which is why this image needs no clearing first.
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xD1, 0x4F));
    painter.drawEllipse(QPointF(220, 60), 28, 28);
    painter.setBrush(QColor(0x4C, 0xA6, 0x4C));
    painter.drawPolygon(
        QPolygonF({QPointF(0, 200), QPointF(0, 130), QPointF(120, 100), QPointF(300, 150), QPointF(300, 200)}));
    painter.end();
    return FolderStyling::pngData(image).value_or(QByteArray());
}

} // namespace kivo::SamplePictures

#include "render/generic_folder_image.h"

#include "render/blend_modes.h"
#include "render/folder_pocket_shape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kivo {
namespace {

constexpr int side = 512;
const QRectF backPanel(36, 72, 440, 376);
const QRectF frontPocket(36, 138, 440, 310);
constexpr double pocketCorner = 28;

// The stock folder's colours, the back panel's top and bottom, then the front pocket's.
const QColor backTop(0x55, 0xA3, 0xDF);
const QColor backBottom(0x3F, 0x8E, 0xD0);
const QColor frontTop(0x7C, 0xC2, 0xF2);
const QColor frontBottom(0x60, 0xAF, 0xEB);

// The luminosity of the front pocket's middle.
double stockPocketLuminosity() {
    return (luminosity(frontTop) + luminosity(frontBottom)) / 2;
}

// The folder with every colour moved by `shift` in luminosity, which keeps its shading.
QImage drawGenericFolder(double shift) {
    const auto shifted = [shift](const QColor& color) { return withLuminosity(color, luminosity(color) + shift); };
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QLinearGradient back(backPanel.topLeft(), backPanel.bottomLeft());
    back.setColorAt(0, shifted(backTop));
    back.setColorAt(1, shifted(backBottom));
    painter.setBrush(back);
    painter.drawPath(folderPocketPath(backPanel.size()).translated(backPanel.topLeft()));

    QPainterPath pocket;
    pocket.addRoundedRect(frontPocket, pocketCorner, pocketCorner);
    QLinearGradient front(frontPocket.topLeft(), frontPocket.bottomLeft());
    front.setColorAt(0, shifted(frontTop));
    front.setColorAt(1, shifted(frontBottom));
    painter.setBrush(front);
    painter.drawPath(pocket);

    // A faint light along the pocket's upper edge, where a real folder's fold catches it.
    painter.setClipPath(pocket);
    QLinearGradient rim(frontPocket.topLeft(), frontPocket.topLeft() + QPointF(0, 10));
    rim.setColorAt(0, QColor(255, 255, 255, 110));
    rim.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(frontPocket.left(), frontPocket.top(), frontPocket.width(), 10), rim);
    return image;
}

} // namespace

const QImage& genericFolderImage() {
    static const QImage image = drawGenericFolder(0);
    return image;
}

QImage genericFolderImage(double pocketLuminosity) {
    return drawGenericFolder(pocketLuminosity - stockPocketLuminosity());
}

} // namespace kivo

/*
 * Draws interface symbols as tinted pictures from SVG files. requestImage takes the symbol, colour
 * and shading out of the request's id, settles a usable size and hands them to renderIcon, which
 * does the drawing. Neither keeps anything between calls, so the same icon asked for twice is read
 * and drawn twice.
 */
#include "ui/support/icon_provider.h"

#include "render/icon_names.h"

#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace kivo {
namespace {

// Symbols are square; a request without a size still gets a crisp picture at the usual sizes.
constexpr int kDefaultSide = 64;

} // namespace

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const auto question = id.indexOf('?');
    const QString symbol = question < 0 ? id : id.left(question);
    QColor color(Qt::black);
    bool shaded = false;
    if (question >= 0) {
        const QUrlQuery query(id.mid(question + 1));
        // Full decoding turns "%23" back into "#", so "%2380FF0000" is read as #80FF0000,
        // half-transparent red with alpha first. A missing or unreadable colour leaves black.
        const QColor asked = QColor::fromString(query.queryItemValue("color", QUrl::FullyDecoded));
        if (asked.isValid()) {
            color = asked;
        }
        shaded = query.queryItemValue("shade") == QLatin1String("1");
    }
    QSize side = requestedSize;
    // One missing side copies the other: 0 by 24 becomes 24 by 24. When both are given they stay,
    // even if not square.
    if (side.width() <= 0 && side.height() <= 0) {
        side = QSize(kDefaultSide, kDefaultSide);
    } else if (side.width() <= 0) {
        side.setWidth(side.height());
    } else if (side.height() <= 0) {
        side.setHeight(side.width());
    }
    QImage image = renderIcon(symbol, color, side, shaded);
    if (size) {
        *size = image.size();
    }
    return image;
}

// Both sides of the size must be positive, as requestImage ensures: an empty size makes a null
// image, which cannot be painted on.
QImage renderIcon(const QString& symbol, const QColor& color, QSize size, bool shaded) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer svg(iconFolder() + '/' + iconFileName(symbol) + ".svg");
    if (svg.isValid()) {
        svg.setAspectRatioMode(Qt::KeepAspectRatio);
        svg.render(&painter, QRectF(QPointF(0, 0), size));
        // Keep the drawing's coverage, replace its colour: every symbol is one flat tint, or the
        // tint shaded a little lighter at the top.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        if (shaded) {
            QLinearGradient gradient(0, 0, 0, size.height());
            const float light = 0.22f;
            // Each channel goes 22 % of its way to white, so 0.5 becomes 0.61 and black becomes
            // 0.22; alpha stays as it is.
            gradient.setColorAt(0, QColor::fromRgbF(color.redF() + (1 - color.redF()) * light,
                                                    color.greenF() + (1 - color.greenF()) * light,
                                                    color.blueF() + (1 - color.blueF()) * light, color.alphaF()));
            gradient.setColorAt(1, color);
            painter.fillRect(image.rect(), gradient);
        } else {
            painter.fillRect(image.rect(), color);
        }
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // For 64 by 64 the circle is 38.4 across and starts 12.8 from the top and left. It is
        // drawn in the flat colour even when shading was asked for.
        const qreal side = qMin(size.width(), size.height()) * 0.6;
        painter.drawEllipse(QRectF(QPointF(0, 0), size).center() - QPointF(side / 2, side / 2), side, side);
    }
    return image;
}

} // namespace kivo

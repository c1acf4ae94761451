/*
 * Paints one layer of a folder illustration, chosen by part_: the back panel, the front pocket or
 * the picture alone. The setters ignore an equal value; otherwise they store it, emit their signal
 * and ask for a repaint. paint shifts the origin inside the margin and passes the remaining size
 * to the chosen method, which works out its measures from it. The two parts with a shadow draw it
 * first, through paintShadow, so that it lies beneath them.
 */
#include "ui/support/job_folder_art.h"

#include "render/alpha_blur.h"
#include "render/folder_pocket_shape.h"
#include "ui/support/artwork_images.h"

#include <QJSValue>
#include <QLinearGradient>
#include <QPainter>

namespace kivo {

namespace {

// The shadow of whatever `cast` draws (in item coordinates), blurred by `radius`, in `color` at
// `strength`, moved down by `offsetY`.
template <class Cast>
void paintShadow(QPainter& painter, QSize itemSize, const QColor& color, double strength, double radius, double offsetY,
                 Cast cast) {
    // Only the alpha of this layer counts: the cast may draw in whatever colours it likes.
    QImage coverage(itemSize, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is read for blurring.
        QPainter shape(&coverage);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.translate(0, offsetY);
        cast(shape);
    }
    const QImage blurred = alphaBlur(coverage, radius);
    QImage shadow(itemSize, QImage::Format_ARGB32_Premultiplied);
    // The whole layer takes the shadow's colour, then DestinationIn keeps it only as far as the
    // blurred alpha covers it. A colourful picture therefore still casts a plain shadow.
    shadow.fill(color);
    {
        QPainter mask(&shadow);
        mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mask.drawImage(0, 0, blurred);
    }
    painter.save();
    painter.setOpacity(strength);
    painter.drawImage(0, 0, shadow);
    painter.restore();
}

// Scales the alpha the colour already has instead of replacing it: 0.8 at 0.65 gives 0.52.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

} // namespace

JobFolderArt::JobFolderArt(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void JobFolderArt::setPart(const QString& part) {
    if (part_ == part) return;
    part_ = part;
    Q_EMIT partChanged();
    update();
}

void JobFolderArt::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    Q_EMIT colorChanged();
    update();
}

void JobFolderArt::setArtwork(const QByteArray& artwork) {
    if (artwork_ == artwork) return;
    artwork_ = artwork;
    // Decoded here, once per change, so that painting need not do it. It must come before the
    // signal, which also announces hasPicture.
    picture_ = ArtworkImages::decoded(artwork);
    Q_EMIT artworkChanged();
    update();
}

void JobFolderArt::setArtworkVariant(const QVariant& artwork) {
    QVariant value = artwork;
    // A value from QML may come wrapped in a QJSValue, whose type is not QByteArray; without
    // unwrapping, the test below would discard its bytes.
    if (value.metaType() == QMetaType::fromType<QJSValue>()) {
        value = value.value<QJSValue>().toVariant();
    }
    setArtwork(value.metaType() == QMetaType::fromType<QByteArray>() ? value.toByteArray() : QByteArray());
}

void JobFolderArt::setShowsTitle(bool shows) {
    if (showsTitle_ == shows) return;
    showsTitle_ = shows;
    Q_EMIT showsTitleChanged();
    update();
}

void JobFolderArt::paint(QPainter* painter) {
    // An item 216 wide leaves 200 for the illustration, 8 being kept free on each side. An item no
    // larger than its margins paints nothing.
    const QSizeF view(width() - 2 * bleed(), height() - 2 * bleed());
    if (view.width() <= 0 || view.height() <= 0) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(bleed(), bleed());
    if (part_ == QLatin1String("back")) {
        paintBack(*painter, view);
    } else if (part_ == QLatin1String("front")) {
        paintFront(*painter, view);
    } else if (part_ == QLatin1String("full")) {
        paintFull(*painter, view);
    }
}

void JobFolderArt::paintBack(QPainter& painter, QSizeF view) const {
    const double w = view.width();
    const double h = view.height();
    // In a view of 200 by 150 the panel is 190 by 114, with its corner at (5, 33.75).
    const QSizeF panel(w - 2 * 0.025 * w, 0.76 * h);
    painter.save();
    painter.translate(0.025 * w, h - 0.015 * h - panel.height());
    painter.fillPath(folderPocketPath(panel), withAlpha(color_, 0.65));
    painter.restore();
}

void JobFolderArt::paintFront(QPainter& painter, QSizeF view) const {
    const double w = view.width();
    const double h = view.height();
    // In a view of 200 by 150 the pocket is 200 by 87 and starts at y = 63, resting on the bottom
    // edge.
    const QSizeF pocket(w, 0.58 * h);
    const QPointF origin(0, h - pocket.height());
    const QPainterPath outline = folderPocketPath(pocket).translated(origin);

    // The shadow is drawn in item pixels, the margin included.
    painter.save();
    // paintShadow lays its image at the painter's origin, so the shift made in paint is dropped
    // here and added to the outline instead.
    painter.resetTransform();
    paintShadow(painter, size().toSize(), color_, 0.14, 2, 2,
                [&](QPainter& shape) { shape.fillPath(outline.translated(bleed(), bleed()), Qt::black); });
    painter.restore();

    painter.fillPath(outline, color_);
    // Without a picture the pocket stays flat, and the title's darkening is skipped as well.
    if (picture_.isNull()) {
        return;
    }
    painter.save();
    painter.setClipPath(outline);
    const QRectF frame(origin, pocket);
    // Covers the pocket and lets the clip cut the excess: a square picture in 200 by 87 grows to
    // 200 by 200 and loses 56.5 at the top and at the bottom.
    const QSizeF filled = QSizeF(picture_.size()).scaled(pocket, Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(frame.center() - QPointF(filled.width() / 2, filled.height() / 2), filled), picture_);
    if (showsTitle_) {
        // Runs from clear at the pocket's middle to 72 % black at its bottom edge; the clip is
        // still set, so it keeps to the outline.
        QLinearGradient shade(frame.center().x(), frame.center().y(), frame.center().x(), frame.bottom());
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.72f));
        painter.fillRect(QRectF(frame.left(), frame.center().y(), frame.width(), frame.height() / 2), shade);
    }
    painter.restore();
}

void JobFolderArt::paintFull(QPainter& painter, QSizeF view) const {
    if (picture_.isNull()) {
        return;
    }
    const QSizeF fitted = QSizeF(picture_.size()).scaled(view, Qt::KeepAspectRatio);
    // Stands the picture at the bottom left: one of 400 by 200 in a view of 200 by 150 becomes 200
    // by 100 at y = 50.
    const QRectF target(QPointF(0, view.height() - fitted.height()), fitted);
    painter.save();
    painter.resetTransform();
    // The picture itself casts the shadow, so its transparent parts cast none.
    paintShadow(painter, size().toSize(), Qt::black, 0.18, 3, 2,
                [&](QPainter& shape) { shape.drawImage(target.translated(bleed(), bleed()), picture_); });
    painter.restore();
    painter.drawImage(target, picture_);
}

} // namespace kivo

#include "moc_job_folder_art.cpp"

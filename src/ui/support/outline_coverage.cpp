#include "ui/support/outline_coverage.h"

#include "ui/support/bot_avatar_body.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickItem>

namespace kivo {

namespace {

// The file behind an Image's source: "qrc:/x" is ":/x" to a reader.
QString readablePath(const QUrl& source) {
    if (source.scheme() == QLatin1String("qrc")) return u':' + source.path();
    return source.isLocalFile() ? source.toLocalFile() : QString();
}

// `size` shrunk or grown to fit `box` with its proportions kept, as an Image fits a picture it is
// given a source size for and an item it fits it into.
QSizeF fitted(QSizeF size, QSizeF box) {
    if (size.isEmpty() || box.isEmpty()) return box;
    return size.scaled(box, Qt::KeepAspectRatio);
}

} // namespace

const QImage& OutlineCoverage::picture(const QUrl& source, QSize sourceSize) {
    if (source == pictureSource_ && sourceSize == pictureSourceSize_) return picture_;
    pictureSource_ = source;
    pictureSourceSize_ = sourceSize;
    QImageReader reader(readablePath(source));
    if (sourceSize.isValid() && !sourceSize.isEmpty()) reader.setScaledSize(fitted(reader.size(), sourceSize).toSize());
    picture_ = reader.read();
    return picture_;
}

const QImage& OutlineCoverage::draw(const QQuickItem& item, QSize windowSize) {
    QImage drawn;
    QRectF where;
    if (!item.isVisible() || !item.window()) {
        // Nothing shown: an empty picture, drawn from nothing.
    } else if (const auto* avatar = qobject_cast<const BotAvatarBody*>(&item)) {
        drawn = avatar->frame();
        where = avatar->canvasRect();
    } else {
        drawn = picture(item.property("source").toUrl(), item.property("sourceSize").toSize());
        const QRectF box = item.boundingRect();
        const QSizeF size = fitted(drawn.size(), box.size());
        where = QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size);
    }
    const Drawn now{drawn.isNull() ? 0 : drawn.cacheKey(), where,
                    drawn.isNull() ? QTransform() : item.itemTransform(nullptr, nullptr), windowSize};
    if (now == drawn_ && coverage_.size() == windowSize) return coverage_;
    drawn_ = now;
    if (coverage_.size() != windowSize) coverage_ = QImage(windowSize, QImage::Format_ARGB32_Premultiplied);
    coverage_.fill(Qt::transparent);
    if (drawn.isNull()) return coverage_;
    QPainter painter(&coverage_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(now.transform);
    painter.drawImage(where, drawn);
    return coverage_;
}

} // namespace kivo

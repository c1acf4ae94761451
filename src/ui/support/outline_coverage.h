#pragma once

#include <QImage>
#include <QSize>
#include <QTransform>
#include <QUrl>

class QQuickItem;

namespace kivo {

// Where a window's outline item covers the window, as the alpha of a picture of the whole window:
// what the desktop mascot's window is cut to when nothing composites it. The item is a live avatar
// (its painted frame) or an Image of a picture in the resources or on disk (read again here at the
// size the Image loads it, kept until the picture or the size changes), placed as the scene places it:
// with its own transforms and those of every item above it (the pointer's lean and growth, the
// float, the panel's press and hop). Shadows and glows cast beside the item are no part of it.
class OutlineCoverage {
public:
    // A `windowSize` picture (Format_ARGB32_Premultiplied) in the window's coordinates; transparent
    // where the item draws nothing and all of it when the item is hidden. The desktop mascot asks
    // on every frame: the picture is drawn again only when what it shows or where it shows it
    // changed, into the same pixels, so an unchanged coverage keeps its QImage::cacheKey().
    const QImage& draw(const QQuickItem& item, QSize windowSize);

private:
    const QImage& picture(const QUrl& source, QSize sourceSize);

    // What the last coverage was drawn from.
    struct Drawn {
        qint64 image = 0; // the drawn picture's cacheKey, 0 for none
        QRectF where;
        QTransform transform;
        QSize windowSize;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn_;
    QImage coverage_;

    QUrl pictureSource_;
    QSize pictureSourceSize_;
    QImage picture_;
};

} // namespace kivo

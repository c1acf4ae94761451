#pragma once

// What the sticker tests share: stickers and pictures built in code, a composition on a grey folder
// (so that anything coloured is the sticker's), and ways to find what was drawn.

#include "core/models/project.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"
#include "render/sticker_composition.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace kivo::sticker_test {

// A hue of grey tints the folder grey: every saturated pixel is a sticker's.
inline const QColor greyFolder = QColor::fromRgbF(0.5f, 0.5f, 0.5f);

inline QByteArray png(const QImage& image) {
    return FolderStyling::pngData(image).value_or(QByteArray());
}

inline QImage solid(QSize size, const QColor& color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

inline FolderStickerItem sticker(double x = 0, double y = 0, double rotation = 0, double scale = 1) {
    FolderStickerItem item;
    item.x = x;
    item.y = y;
    item.rotation = rotation;
    item.scale = scale;
    item.hasWhiteBorder = false;
    return item;
}

inline FolderStickerItem pictureSticker(const QImage& picture, double x = 0, double y = 0, double rotation = 0,
                                        double scale = 1) {
    FolderStickerItem item = sticker(x, y, rotation, scale);
    item.customImageData = png(picture);
    return item;
}

inline FolderStickerItem kindSticker(const QString& kind) {
    FolderStickerItem item = sticker();
    item.stickerKind = kind;
    return item;
}

// A catalogue without pictures.
inline QImage noPictures(const QString&, QSize) {
    return {};
}

inline QImage compose(const std::vector<FolderStickerItem>& stickers, const AssetPictures& assets = noPictures) {
    return FolderStyling::generateStickeredFolder(greyFolder, stickers, std::nullopt, std::nullopt,
                                                  ThumbnailReader::decodeForDrawing, assets);
}

inline QImage emptyFolder() {
    return compose({});
}

inline int saturation(QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
}

inline bool isSaturated(QRgb pixel) {
    return saturation(pixel) > 60;
}

inline bool isNearWhite(QRgb pixel) {
    return qRed(pixel) > 215 && qGreen(pixel) > 215 && qBlue(pixel) > 215;
}

inline bool isNear(QRgb pixel, const QColor& color, int tolerance) {
    return std::abs(qRed(pixel) - color.red()) <= tolerance && std::abs(qGreen(pixel) - color.green()) <= tolerance &&
           std::abs(qBlue(pixel) - color.blue()) <= tolerance;
}

inline int lightness(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// The smallest rectangle holding every pixel that passes `test`; null when none does.
inline QRect boundsOf(const QImage& image, const std::function<bool(QRgb)>& test) {
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y))) found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// The pixels where two pictures differ, as a rectangle; null when they are the same.
inline QRect differenceOf(const QImage& a, const QImage& b) {
    QRect found;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

inline int countOf(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixel(x, y))) ++count;
        }
    }
    return count;
}

// Runs of consecutive pixels along row `y`, from `left` to `right`, that pass `test`.
inline int runsAlongRow(const QImage& image, int y, int left, int right, const std::function<bool(QRgb)>& test) {
    int runs = 0;
    bool inside = false;
    for (int x = left; x <= right; ++x) {
        const bool now = test(image.pixel(x, y));
        if (now && !inside) ++runs;
        inside = now;
    }
    return runs;
}

} // namespace kivo::sticker_test

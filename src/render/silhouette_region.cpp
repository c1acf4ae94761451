#include "render/silhouette_region.h"

#include <vector>

namespace kivo::SilhouetteRegion {

namespace {

// More differing pixels than this reshape at once.
constexpr qint64 tolerablePixels = 3;

// The runs of one row, as [begin, end) pairs.
void runsOf(const QImage& image, int y, int threshold, std::vector<int>& runs) {
    runs.clear();
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width(); // asked once: the call is not inlined, and this runs every frame
    int begin = -1;
    for (int x = 0; x < width; ++x) {
        const bool covered = qAlpha(line[x]) >= threshold;
        if (covered && begin < 0) {
            begin = x;
        } else if (!covered && begin >= 0) {
            runs.push_back(begin);
            runs.push_back(x);
            begin = -1;
        }
    }
    if (begin >= 0) {
        runs.push_back(begin);
        runs.push_back(width);
    }
}

} // namespace

QRegion fromAlpha(const QImage& coverage, int threshold) {
    if (coverage.isNull()) return {};
    // Premultiplied or not, the alpha is the same; one format keeps the scan simple.
    const QImage image =
        coverage.format() == QImage::Format_ARGB32_Premultiplied || coverage.format() == QImage::Format_ARGB32
            ? coverage
            : coverage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Rows in Y-X banded order, as QRegion takes rectangles ready made, with equal neighbouring rows
    // joined into one band: fewer rectangles for the window system, and two outlines made here
    // compare equal exactly when they cover the same pixels.
    std::vector<QRect> rects;
    std::vector<int> runs;
    std::vector<int> bandRuns;
    int bandTop = 0;
    const auto closeBand = [&](int bottom) {
        for (size_t i = 0; i < bandRuns.size(); i += 2) {
            rects.emplace_back(QPoint(bandRuns[i], bandTop), QPoint(bandRuns[i + 1] - 1, bottom - 1));
        }
    };
    for (int y = 0; y < image.height(); ++y) {
        runsOf(image, y, threshold, runs);
        if (runs == bandRuns) continue;
        closeBand(y);
        bandRuns.swap(runs);
        bandTop = y;
    }
    closeBand(image.height());
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

qint64 differingPixels(const QRegion& a, const QRegion& b) {
    qint64 pixels = 0;
    for (const QRect& rect : a.xored(b)) {
        pixels += qint64(rect.width()) * rect.height();
    }
    return pixels;
}

bool worthReshaping(const QRegion& shown, const QRegion& drawn) {
    return differingPixels(shown, drawn) > tolerablePixels;
}

} // namespace kivo::SilhouetteRegion

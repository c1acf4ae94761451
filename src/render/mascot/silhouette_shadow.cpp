#include "render/mascot/silhouette_shadow.h"

#include "render/alpha_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivo {
namespace {

// The reduced blur keeps a radius of about four of its own pixels: enough for a smooth edge once
// stretched, and a kernel of a dozen taps.
int stepFor(double blurRadius) { return std::clamp(int(blurRadius / 4), 1, 8); }

} // namespace

SilhouetteShadow silhouetteShadow(const QImage& frame, const QColor& color, double blurRadius) {
    SilhouetteShadow shadow;
    if (frame.isNull() || color.alpha() == 0 || !(blurRadius >= 0))
        return shadow;
    const QImage source = frame.format() == QImage::Format_ARGB32_Premultiplied
                              ? frame
                              : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int step = stepFor(blurRadius);
    const double reducedRadius = blurRadius / step;
    const int reach = blurReach(reducedRadius);
    const int width = (source.width() + step - 1) / step;
    const int height = (source.height() + step - 1) / step;

    // The alpha averaged over step × step blocks, with the blur's room around it.
    QImage coverage(width + 2 * reach, height + 2 * reach, QImage::Format_Alpha8);
    coverage.fill(0);
    std::vector<int> sums(static_cast<size_t>(width));
    for (int by = 0; by < height; ++by) {
        std::fill(sums.begin(), sums.end(), 0);
        const int lastY = std::min(source.height(), (by + 1) * step);
        for (int y = by * step; y < lastY; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) sums[size_t(x / step)] += qAlpha(line[x]);
        }
        uchar* target = coverage.scanLine(by + reach) + reach;
        const int area = step * step;
        for (int bx = 0; bx < width; ++bx) target[bx] = uchar((sums[size_t(bx)] + area / 2) / area);
    }
    const QImage blurred = alphaBlur(coverage, reducedRadius);

    QImage image(blurred.size(), QImage::Format_ARGB32_Premultiplied);
    const int opacity = color.alpha();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* alpha = blurred.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), (alpha[x] * opacity + 127) / 255));
        }
    }
    shadow.image = std::move(image);
    shadow.step = step;
    shadow.margin = reach * step;
    return shadow;
}

} // namespace kivo

#include "render/mascot/silhouette_shadow.h"

#include "render/alpha_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kivo {
namespace {

// The reduced blur keeps a radius of about four of its own pixels: enough for a smooth edge once
// stretched, and a kernel of a dozen taps.
int stepFor(double blurRadius) {
    return std::clamp(int(blurRadius / 4), 1, 8);
}

} // namespace

SilhouetteShadow silhouetteShadow(const QImage& frame, const QColor& color, double blurRadius) {
    SilhouetteShadow shadow;
    if (frame.isNull() || color.alpha() == 0 || !(blurRadius >= 0)) return shadow;
    const QImage source = frame.format() == QImage::Format_ARGB32_Premultiplied
                              ? frame
                              : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int step = stepFor(blurRadius);
    const double reducedRadius = blurRadius / step;
    const int reach = blurReach(reducedRadius);
    const int width = (source.width() + step - 1) / step;
    const int height = (source.height() + step - 1) / step;

    // The alpha averaged over step × step blocks, with the blur's room around it. This runs on every
    // frame of a live avatar: the alphas of a band of rows are added column by column first, a loop
    // the compiler does several pixels at a time, then the columns block by block.
    QImage coverage(width + 2 * reach, height + 2 * reach, QImage::Format_Alpha8);
    coverage.fill(0);
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    std::vector<int> columns(size_t(width) * size_t(step), 0);
    for (int by = 0; by < height; ++by) {
        std::fill(columns.begin(), columns.end(), 0);
        const int lastY = std::min(sourceHeight, (by + 1) * step);
        for (int y = by * step; y < lastY; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < sourceWidth; ++x) columns[size_t(x)] += int(line[x] >> 24);
        }
        uchar* target = coverage.scanLine(by + reach) + reach;
        const int area = step * step;
        for (int bx = 0; bx < width; ++bx) {
            int sum = 0;
            for (int k = 0; k < step; ++k) sum += columns[size_t(bx * step + k)];
            target[bx] = uchar((sum + area / 2) / area);
        }
    }
    const QImage blurred = alphaBlur(coverage, reducedRadius);

    // The colour at each of the 256 coverages, looked up rather than premultiplied per pixel.
    std::array<QRgb, 256> shades;
    const int opacity = color.alpha();
    for (int alpha = 0; alpha < 256; ++alpha) {
        shades[size_t(alpha)] =
            qPremultiply(qRgba(color.red(), color.green(), color.blue(), (alpha * opacity + 127) / 255));
    }
    QImage image(blurred.size(), QImage::Format_ARGB32_Premultiplied);
    const int imageWidth = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* alpha = blurred.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < imageWidth; ++x) line[x] = shades[alpha[x]];
    }
    shadow.image = std::move(image);
    shadow.step = step;
    shadow.margin = reach * step;
    return shadow;
}

} // namespace kivo

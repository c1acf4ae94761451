#include "ui/support/shadow_image.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace kivo {
namespace {

// A blur "radius" in the interface's sense behaves like a Gaussian whose sigma is half of it.
double sigmaOf(int blurRadius) { return std::max(0.5, blurRadius / 2.0); }

std::vector<double> gaussianKernel(double sigma, int reach) {
    std::vector<double> kernel(size_t(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        kernel[size_t(i + reach)] = std::exp(-(i * i) / (2 * sigma * sigma));
        sum += kernel[size_t(i + reach)];
    }
    for (auto& weight : kernel) {
        weight /= sum;
    }
    return kernel;
}

// Blurs one channel of coverage along rows (step 1) or columns (step = width).
std::vector<double> blurPass(const std::vector<double>& in, int width, int height, bool rows,
                             const std::vector<double>& kernel) {
    const int reach = int(kernel.size() / 2);
    std::vector<double> out(in.size(), 0.0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int sx = rows ? x + k : x;
                const int sy = rows ? y : y + k;
                if (sx >= 0 && sx < width && sy >= 0 && sy < height) {
                    sum += in[size_t(sy * width + sx)] * kernel[size_t(k + reach)];
                }
            }
            out[size_t(y * width + x)] = sum;
        }
    }
    return out;
}

} // namespace

int ShadowGeometry::spread() const { return int(std::ceil(3 * sigmaOf(blurRadius))); }

int ShadowGeometry::border() const { return cornerRadius + 2 * spread(); }

int ShadowGeometry::side() const { return 2 * border() + 1; }

QImage shadowImage(const ShadowGeometry& geometry, const QColor& color) {
    const int side = geometry.side();
    const int spread = geometry.spread();
    QImage shape(side, side, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(spread, spread, side - 2 * spread, side - 2 * spread), geometry.cornerRadius,
                            geometry.cornerRadius);
        painter.fillPath(path, Qt::black);
    }
    std::vector<double> coverage(size_t(side * side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            coverage[size_t(y * side + x)] = qAlpha(shape.pixel(x, y)) / 255.0;
        }
    }
    const auto kernel = gaussianKernel(sigmaOf(geometry.blurRadius), spread);
    coverage = blurPass(blurPass(coverage, side, side, true, kernel), side, side, false, kernel);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int alpha = qBound(0, int(std::lround(coverage[size_t(y * side + x)] * 255)), 255);
            image.setPixel(x, y, qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha)));
        }
    }
    return image;
}

ShadowProvider::ShadowProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage ShadowProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    // Always the natural size: the nine-patch borders are counted in the image's own pixels.
    const auto parts = id.split('/');
    const int radius = parts.value(0).toInt();
    const int blur = parts.value(1).toInt();
    const QColor color = QColor::fromString(u'#' + parts.value(2));
    QImage image = shadowImage({qBound(0, radius, 200), qBound(0, blur, 100)}, color.isValid() ? color : Qt::black);
    if (size) {
        *size = image.size();
    }
    return image;
}

} // namespace kivo

#include "render/alpha_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivo {
namespace {

double sigmaOf(double radius) {
    return std::max(0.5, radius / 2.0);
}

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

// One pass of the separable blur: along the rows when `stride` is 1, down the columns when it is the
// width. `count` values per line, `lines` lines, `lineStep` apart.
std::vector<double> blurPass(const std::vector<double>& in, int count, int lines, int stride, int lineStep,
                             const std::vector<double>& kernel) {
    const int reach = int(kernel.size() / 2);
    std::vector<double> out(in.size(), 0.0);
    for (int line = 0; line < lines; ++line) {
        const double* source = in.data() + size_t(line) * size_t(lineStep);
        double* target = out.data() + size_t(line) * size_t(lineStep);
        for (int i = 0; i < count; ++i) {
            // Only the taps that land inside the line: outside is transparent.
            const int first = std::max(-reach, -i);
            const int last = std::min(reach, count - 1 - i);
            double sum = 0;
            for (int k = first; k <= last; ++k) {
                sum += source[ptrdiff_t(i + k) * stride] * kernel[size_t(k + reach)];
            }
            target[ptrdiff_t(i) * stride] = sum;
        }
    }
    return out;
}

} // namespace

int blurReach(double radius) {
    return int(std::ceil(3 * sigmaOf(radius)));
}

QImage alphaBlur(const QImage& image, double radius) {
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    const int width = alpha.width();
    const int height = alpha.height();
    std::vector<double> coverage(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = alpha.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            coverage[size_t(y) * size_t(width) + size_t(x)] = line[x] / 255.0;
        }
    }
    const auto kernel = gaussianKernel(sigmaOf(radius), blurReach(radius));
    coverage = blurPass(coverage, width, height, 1, width, kernel);
    coverage = blurPass(coverage, height, width, width, 1, kernel);
    QImage blurred(width, height, QImage::Format_Alpha8);
    for (int y = 0; y < height; ++y) {
        uchar* line = blurred.scanLine(y);
        for (int x = 0; x < width; ++x) {
            line[x] = uchar(std::clamp(std::lround(coverage[size_t(y) * size_t(width) + size_t(x)] * 255), 0L, 255L));
        }
    }
    return blurred;
}

} // namespace kivo

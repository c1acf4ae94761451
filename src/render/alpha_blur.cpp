#include "render/alpha_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kivo {
namespace {

double sigmaOf(double radius) {
    return std::max(0.5, radius / 2.0);
}

// Single precision: a blurred coverage is rounded to 8 bits in the end, and a live avatar's shadow is
// blurred on every frame, where four values to an instruction count.
std::vector<float> gaussianKernel(double sigma, int reach) {
    std::vector<double> kernel(size_t(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        kernel[size_t(i + reach)] = std::exp(-(i * i) / (2 * sigma * sigma));
        sum += kernel[size_t(i + reach)];
    }
    std::vector<float> weights;
    weights.reserve(kernel.size());
    for (const double weight : kernel) weights.push_back(float(weight / sum));
    return weights;
}

// The two passes of the separable blur. Each value becomes the sum of its neighbours k values away
// along the pass, weighted by the kernel, taps that land outside the picture skipped (outside is
// transparent). Each tap is added across a whole row at once: the inner loops walk rows, which the
// compiler vectorises.
void blurRows(const std::vector<float>& in, std::vector<float>& out, int width, int height,
              const std::vector<float>& kernel) {
    const int reach = int(kernel.size() / 2);
    out.assign(in.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        const float* source = in.data() + size_t(y) * size_t(width);
        float* target = out.data() + size_t(y) * size_t(width);
        for (int k = -reach; k <= reach; ++k) {
            const float weight = kernel[size_t(k + reach)];
            for (int x = std::max(0, -k), end = std::min(width, width - k); x < end; ++x) {
                target[x] += source[x + k] * weight;
            }
        }
    }
}

void blurColumns(const std::vector<float>& in, std::vector<float>& out, int width, int height,
                 const std::vector<float>& kernel) {
    const int reach = int(kernel.size() / 2);
    out.assign(in.size(), 0.0f);
    for (int k = -reach; k <= reach; ++k) {
        const float weight = kernel[size_t(k + reach)];
        for (int y = std::max(0, -k), end = std::min(height, height - k); y < end; ++y) {
            const float* source = in.data() + size_t(y + k) * size_t(width);
            float* target = out.data() + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x) target[x] += source[x] * weight;
        }
    }
}

} // namespace

int blurReach(double radius) {
    return int(std::ceil(3 * sigmaOf(radius)));
}

QImage alphaBlur(const QImage& image, double radius) {
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    const int width = alpha.width();
    const int height = alpha.height();
    std::vector<float> coverage(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = alpha.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            coverage[size_t(y) * size_t(width) + size_t(x)] = float(line[x]);
        }
    }
    const auto kernel = gaussianKernel(sigmaOf(radius), blurReach(radius));
    std::vector<float> rows;
    blurRows(coverage, rows, width, height, kernel);
    blurColumns(rows, coverage, width, height, kernel);
    QImage blurred(width, height, QImage::Format_Alpha8);
    for (int y = 0; y < height; ++y) {
        uchar* line = blurred.scanLine(y);
        const float* values = coverage.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            line[x] = uchar(std::clamp(int(values[x] + 0.5f), 0, 255));
        }
    }
    return blurred;
}

} // namespace kivo

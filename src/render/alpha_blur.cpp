#include "render/alpha_blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// The blur's two passes. Each value becomes the sum of its neighbours k values away along the pass,
// weighted by the kernel, taken in the order of k; what lies outside the picture is transparent, and
// adds nothing. A block of neighbouring outputs is summed at once in registers, tap after tap, so
// that each input is read once per tap and no partial sum goes back to memory.
using Lanes = float __attribute__((vector_size(4 * sizeof(float))));
constexpr int lanes = 4;
constexpr int registers = 4; // independent sums: each waits on its own previous tap
constexpr int block = lanes * registers;

// Sums `count` taps from `weights` for `block` outputs; `source` points at the input under the first
// output's first tap, and each further tap lies `pitch` further on.
void sumTaps(const float* source, size_t pitch, const float* weights, int count, float* target) {
    Lanes sums[registers] = {};
    for (int k = 0; k < count; ++k, source += pitch) {
        for (int r = 0; r < registers; ++r) {
            Lanes values;
            std::memcpy(&values, source + r * lanes, sizeof values);
            sums[r] += values * weights[k];
        }
    }
    std::memcpy(target, sums, sizeof sums);
}

// What a blur works in, kept between calls on each thread: a live avatar's shadow is blurred on every
// frame, and memory taken and given back that often costs more than the blur itself.
struct Scratch {
    std::vector<float> row;  // one input row, with room for the taps on both sides
    std::vector<float> rows; // the row pass's result, rows a whole number of blocks long
    std::vector<float> sums; // one output row of the column pass
};

} // namespace

int blurReach(double radius) {
    return int(std::ceil(3 * sigmaOf(radius)));
}

QImage alphaBlur(const QImage& image, double radius) {
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    const int width = alpha.width();
    const int height = alpha.height();
    const int reach = blurReach(radius);
    const std::vector<float> kernel = gaussianKernel(sigmaOf(radius), reach);
    const int taps = int(kernel.size());
    const int blocks = (width + block - 1) / block;
    const size_t pitch = size_t(blocks) * block;
    thread_local Scratch scratch;
    scratch.row.assign(pitch + size_t(2 * reach), 0.0f);
    scratch.rows.resize(pitch * size_t(height));
    scratch.sums.resize(pitch);
    // Plain pointers: a store through a byte pointer could alias the vectors' own fields.
    float* const row = scratch.row.data();
    float* const rows = scratch.rows.data();
    float* const sums = scratch.sums.data();

    for (int y = 0; y < height; ++y) {
        const uchar* line = alpha.constScanLine(y);
        for (int x = 0; x < width; ++x) row[reach + x] = float(line[x]);
        float* target = rows + size_t(y) * pitch;
        for (int b = 0; b < blocks; ++b) sumTaps(row + b * block, 1, kernel.data(), taps, target + b * block);
    }

    QImage blurred(width, height, QImage::Format_Alpha8);
    for (int y = 0; y < height; ++y) {
        // The taps that land on rows of the picture.
        const int first = std::max(0, reach - y);
        const int last = std::min(taps - 1, reach + height - 1 - y);
        const float* source = rows + size_t(y - reach + first) * pitch;
        for (int b = 0; b < blocks; ++b)
            sumTaps(source + b * block, pitch, kernel.data() + first, last - first + 1, sums + b * block);
        uchar* line = blurred.scanLine(y);
        for (int x = 0; x < width; ++x) line[x] = uchar(std::clamp(int(sums[x] + 0.5f), 0, 255));
    }
    return blurred;
}

} // namespace kivo

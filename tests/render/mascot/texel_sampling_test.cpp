#include "render/mascot/texel_sampling.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace kivo;

namespace {

// A texel image of random premultiplied pixels, some of them translucent.
QImage randomTexels(int side, std::mt19937& random) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int alpha = random() % 4 == 0 ? int(random() % 256) : 255;
            const auto channel = [&] { return int(random() % quint32(alpha + 1)); };
            line[x] = qRgba(channel(), channel(), channel(), alpha);
        }
    }
    return image;
}

std::vector<quint32> row(const TexelWalk& walk, int count, TexelKernel kernel) {
    std::vector<quint32> pixels(size_t(count), 0x12345678);
    sampleTexelRow(pixels.data(), count, walk, kernel);
    return pixels;
}

} // namespace

TEST(TexelSampling, TexelCentresShowTheirTexels) {
    std::mt19937 random(7);
    const QImage texels = randomTexels(16, random);
    // One texel per pixel, along row 5 from texel 1's centre: texels 1 … 14, each unmixed.
    const TexelWalk walk{texels, texelFixed(1.5), texelFixed(5.5), texelFixed(1), 0};
    for (const TexelKernel kernel : {TexelKernel::widest, TexelKernel::portable}) {
        const std::vector<quint32> pixels = row(walk, 14, kernel);
        for (int x = 0; x < 14; ++x) EXPECT_EQ(pixels[size_t(x)], texels.pixel(x + 1, 5)) << "texel " << x + 1;
    }
}

TEST(TexelSampling, EveryKernelLaysTheSamePixels) {
    // Rows at every slant and scale the cap takes, inside the image, crossing its edges (where the texels
    // repeat), and of every length around the eight pixels the widest kernel lays at once.
    std::mt19937 random(11);
    const QImage texels = randomTexels(96, random);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int k = 0; k < 400; ++k) {
        const double angle = unit(random) * 2 * M_PI;
        const double scale = 0.3 + unit(random) * 0.9;
        const bool inside = k % 4 != 0;
        const double span = inside ? 60 : 140;
        const double x = inside ? 10 + unit(random) * 20 : -20 + unit(random) * 120;
        const double y = inside ? 10 + unit(random) * 20 : -20 + unit(random) * 120;
        const int count = 1 + int(unit(random) * span / scale * 0.6);
        const TexelWalk walk{texels, texelFixed(x), texelFixed(y), texelFixed(scale * std::cos(angle)),
                             texelFixed(scale * std::sin(angle))};
        const std::vector<quint32> widest = row(walk, count, TexelKernel::widest);
        const std::vector<quint32> portable = row(walk, count, TexelKernel::portable);
        ASSERT_EQ(widest, portable) << "row " << k;
        for (const int column : {0, count / 2, count - 1})
            ASSERT_EQ(walk.at(column), portable[size_t(column)]) << "row " << k << ", column " << column;
    }
}

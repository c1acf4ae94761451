#include "render/alpha_blur.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kivo;

namespace {

// An opaque vertical line one pixel wide at column `x`, over every row of a 41 × 21 picture.
QImage verticalLine(int x) {
    QImage image(41, 21, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) image.setPixel(x, y, qRgba(0, 0, 0, 255));
    return image;
}

int alphaAt(const QImage& blurred, int x) {
    return blurred.constScanLine(10)[x];
}

} // namespace

TEST(AlphaBlur, SpreadsLikeAGaussianWithHalfTheRadiusAsSigma) {
    // Radius 4: sigma 2, reaching three sigmas (6 pixels) each way.
    ASSERT_EQ(blurReach(4), 6);
    const QImage blurred = alphaBlur(verticalLine(20), 4);
    ASSERT_EQ(blurred.format(), QImage::Format_Alpha8);
    ASSERT_EQ(blurred.size(), QSize(41, 21));
    const double centre = alphaAt(blurred, 20);
    EXPECT_NEAR(centre, 255 / (2 * std::sqrt(2 * M_PI)), 1.5) << "the line's mass spread over sigma·√(2π)";
    for (int offset : {1, 2, 4}) {
        const double expected = centre * std::exp(-(offset * offset) / 8.0);
        EXPECT_NEAR(alphaAt(blurred, 20 - offset), expected, 1) << offset;
        EXPECT_EQ(alphaAt(blurred, 20 - offset), alphaAt(blurred, 20 + offset)) << offset;
    }
    EXPECT_EQ(alphaAt(blurred, 20 - 7), 0) << "nothing past the reach";
    EXPECT_EQ(alphaAt(blurred, 20 + 7), 0) << "nothing past the reach";
}

TEST(AlphaBlur, WhatLiesOutsideThePictureIsTransparent) {
    // A line on the picture's edge loses the half that would lie outside; it is not mirrored back in.
    const QImage inside = alphaBlur(verticalLine(20), 4);
    const QImage atEdge = alphaBlur(verticalLine(0), 4);
    for (int offset = 0; offset <= 6; ++offset) {
        EXPECT_EQ(alphaAt(atEdge, offset), alphaAt(inside, 20 + offset)) << offset;
    }
}

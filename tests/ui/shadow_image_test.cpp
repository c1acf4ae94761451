/*
 * Checks a generated shadow picture through its alpha values, then checks that the image provider
 * builds a picture of matching size from an id string. Expected sizes come from ShadowGeometry,
 * not from literal numbers.
 */
#include "ui/support/shadow_image.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(ShadowImage, NinePatchIsOpaqueInsideAndFadesToNothingOutside) {
    const ShadowGeometry geometry{22, 10};
    const QImage image = shadowImage(geometry);
    ASSERT_EQ(image.width(), geometry.side());
    ASSERT_EQ(image.height(), geometry.side());
    ASSERT_EQ(geometry.side(), 2 * geometry.border() + 1);
    const int middle = geometry.border();
    EXPECT_EQ(qAlpha(image.pixel(middle, middle)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // The middle of the top edge may keep a trace of alpha, up to 2 of 255, while the corner above
    // must be fully clear.
    EXPECT_LE(qAlpha(image.pixel(middle, 0)), 2);
    // Symmetric, and the edge fades steadily from the inside out.
    for (int i = 0; i < geometry.side(); ++i) {
        EXPECT_EQ(image.pixel(i, middle), image.pixel(geometry.side() - 1 - i, middle));
        EXPECT_EQ(qAlpha(image.pixel(middle, i)), qAlpha(image.pixel(i, middle)));
    }
    for (int y = 1; y <= middle; ++y) {
        EXPECT_GE(qAlpha(image.pixel(middle, y)), qAlpha(image.pixel(middle, y - 1)));
    }
    // The stretched middle row must be uniform, or cards of other sizes would show seams.
    const QRgb centre = image.pixel(middle, middle);
    EXPECT_EQ(image.pixel(middle - 1, middle), centre);
    EXPECT_EQ(image.pixel(middle, middle - 1), centre);
}

TEST(ShadowImage, ProviderParsesRadiusAndBlur) {
    ShadowProvider provider;
    QSize size;
    // The id decides the size: a side of 2 * border + 1 is odd, so it can't be the 10 asked for
    // here.
    const QImage image = provider.requestImage("16/6", &size, QSize(10, 10));
    EXPECT_EQ(size, image.size());
    EXPECT_EQ(image.width(), (ShadowGeometry{16, 6}.side()));
}

#include "render/mascot/silhouette_shadow.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// A 120-pixel frame with an opaque 60-pixel disc in the middle.
QImage discFrame() {
    QImage frame(120, 120, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(30, 30, 60, 60));
    return frame;
}

// The shadow's alpha over the frame pixel (x, y).
int alphaAt(const SilhouetteShadow& shadow, int x, int y) {
    return qAlpha(shadow.image.pixel((x + shadow.margin) / shadow.step, (y + shadow.margin) / shadow.step));
}

} // namespace

TEST(SilhouetteShadow, FollowsTheShapeInItsColourAndFadesOutInsideItsMargin) {
    const QColor accent(99, 102, 241, int(0.18 * 255));
    for (const double radius : {0.0, 8.0, 16.0}) {
        SCOPED_TRACE(radius);
        const SilhouetteShadow shadow = silhouetteShadow(discFrame(), accent, radius);
        ASSERT_FALSE(shadow.image.isNull());
        // It covers the frame and its margin, whatever the reduction.
        EXPECT_GE(shadow.image.width() * shadow.step, 120 + 2 * shadow.margin);
        // The middle of the disc casts the full opacity in the shadow's colour.
        const QRgb middle = shadow.image.pixel((60 + shadow.margin) / shadow.step, (60 + shadow.margin) / shadow.step);
        EXPECT_NEAR(qAlpha(middle), accent.alpha(), 1);
        EXPECT_NEAR(qRed(qUnpremultiply(middle)), accent.red(), 12);
        EXPECT_NEAR(qBlue(qUnpremultiply(middle)), accent.blue(), 12);
        // Nothing far from the disc, and nothing at the picture's own edge: the blur had room.
        EXPECT_EQ(alphaAt(shadow, 2, 2), 0);
        EXPECT_EQ(qAlpha(shadow.image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(shadow.image.pixel(shadow.image.width() - 1, shadow.image.height() / 2)), 0);
        if (radius > 0) {
            // Soft: just outside the disc's edge there is some shadow, less than in the middle.
            const int outside = alphaAt(shadow, 60, 92);
            EXPECT_GT(outside, 0);
            EXPECT_LT(outside, accent.alpha());
        }
    }
}

TEST(SilhouetteShadow, NothingToCastGivesNoPicture) {
    EXPECT_TRUE(silhouetteShadow(QImage(), Qt::black, 8).image.isNull());
    EXPECT_TRUE(silhouetteShadow(discFrame(), Qt::transparent, 8).image.isNull());
}

TEST(SilhouetteShadow, AFrameOfPartBlocksCastsFromItsLastColumnAndRow) {
    // 16 pixels of blur reduce the frame by four: 121 pixels end in a block of one.
    QImage frame(121, 121, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.fillRect(QRect(120, 0, 1, 121), Qt::white);
    painter.fillRect(QRect(0, 120, 121, 1), Qt::white);
    painter.end();
    const SilhouetteShadow shadow = silhouetteShadow(frame, Qt::black, 16);
    ASSERT_EQ(shadow.step, 4);
    EXPECT_GT(alphaAt(shadow, 120, 60), 0);
    EXPECT_GT(alphaAt(shadow, 60, 120), 0);
    EXPECT_EQ(alphaAt(shadow, 60, 60), 0);
}

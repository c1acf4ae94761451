/*
 * Checks the conversion of an image's alpha into a region, and the decision whether a changed
 * region is worth applying. Drawn shapes are converted at several thresholds and compared with a
 * slow reference that unites single pixels. Tiny images fix the default threshold and the handling
 * of empty, opaque and alpha-only pictures. The last test counts the pixels in which two regions
 * differ and finds where the count becomes large enough to reshape.
 */
#include "render/silhouette_region.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;

namespace {

// The reference: every pixel at or above the threshold united one by one.
QRegion pixelByPixel(const QImage& image, int threshold) {
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison includes the threshold itself: at 128 a pixel of alpha 128 belongs to
            // the region and one of 127 does not.
            if (qAlpha(image.pixel(x, y)) >= threshold) region += QRect(x, y, 1, 1);
        }
    }
    return region;
}

QImage drawn(QSize size, QImage::Format format, const std::function<void(QPainter&)>& draw) {
    QImage image(size, format);
    // A new QImage holds undefined pixels, so it must be cleared before a shape is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

} // namespace

TEST(SilhouetteRegion, HoldsThePixelsCoveredAtLeastToTheThreshold) {
    struct Case {
        const char* name;
        QImage image;
    };
    // A painter path fills by the odd-even rule unless told otherwise, so the inner ellipse cuts a
    // hole out of the outer one.
    QPainterPath ring;
    ring.addEllipse(QRectF(4, 4, 40, 32));
    ring.addEllipse(QRectF(14, 12, 20, 16));
    const Case cases[] = {
        {"an antialiased disc", drawn({48, 40}, QImage::Format_ARGB32_Premultiplied,
                                      [](QPainter& p) {
                                          p.setPen(Qt::NoPen);
                                          p.setBrush(Qt::red);
                                          p.drawEllipse(QRectF(3.5, 2.25, 40, 33));
                                      })},
        // Rows with two runs, rows with one, and a hole in the middle.
        {"a ring", drawn({48, 40}, QImage::Format_ARGB32_Premultiplied,
                         [&](QPainter& p) { p.fillPath(ring, QColor(0, 0, 255, 200)); })},
        // Faint pixels beside strong ones: a shadow under a body.
        {"a soft shadow below a body", drawn({30, 30}, QImage::Format_ARGB32,
                                             [](QPainter& p) {
                                                 // Alpha 40 passes threshold 1 but not 255, so the
                                                 // shadow belongs to the region at the lowest
                                                 // threshold and drops out at the highest, where the
                                                 // opaque body remains.
                                                 p.fillRect(QRect(0, 20, 30, 10), QColor(0, 0, 0, 40));
                                                 p.fillRect(QRect(5, 2, 20, 20), QColor(200, 0, 0, 255));
                                             })},
        {"a shape touching every edge", drawn({20, 12}, QImage::Format_ARGB32_Premultiplied,
                                              [](QPainter& p) {
                                                  // The three rectangles give rows 0 to 2 one
                                                  // full-width run, rows 3 to 8 a run at the left
                                                  // only, and rows 9 to 11 a run at either side.
                                                  p.fillRect(QRect(0, 0, 20, 3), Qt::black);
                                                  p.fillRect(QRect(0, 0, 2, 12), Qt::black);
                                                  p.fillRect(QRect(18, 9, 2, 3), Qt::black);
                                              })},
    };
    for (const Case& c : cases) {
        for (int threshold : {1, SilhouetteRegion::halfCovered, 255}) {
            const QRegion expected = pixelByPixel(c.image, threshold);
            const QRegion region = SilhouetteRegion::fromAlpha(c.image, threshold);
            // Counting differing pixels compares the covered area alone, however each region
            // divides it into rectangles; the number of rectangles is checked separately.
            EXPECT_EQ(SilhouetteRegion::differingPixels(region, expected), 0) << c.name << " at " << threshold;
            // Banded with equal rows joined: no more rectangles than the pixels united one by one.
            EXPECT_LE(region.rectCount(), expected.rectCount()) << c.name << " at " << threshold;
        }
    }
}

TEST(SilhouetteRegion, TheThresholdSplitsHalfCoveredPixels) {
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(0, 0, 0, 127));
    image.setPixel(2, 0, qRgba(0, 0, 0, 128));
    image.setPixel(3, 0, qRgba(0, 0, 0, 255));
    // No threshold is passed, so this fixes the default: 127 is out and 128 is in, which leaves
    // columns 2 and 3.
    EXPECT_EQ(SilhouetteRegion::fromAlpha(image), QRegion(2, 0, 2, 1));
}

TEST(SilhouetteRegion, NothingDrawnIsNoRegionAndAnOpaquePictureIsAllOfIt) {
    EXPECT_TRUE(SilhouetteRegion::fromAlpha(QImage()).isEmpty());
    QImage clear(16, 9, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    EXPECT_TRUE(SilhouetteRegion::fromAlpha(clear).isEmpty());
    // RGB32 carries no alpha, so each pixel counts as opaque and the whole 16 × 9 picture is the
    // region.
    QImage opaque(16, 9, QImage::Format_RGB32);
    opaque.fill(Qt::black);
    EXPECT_EQ(SilhouetteRegion::fromAlpha(opaque), QRegion(0, 0, 16, 9));
    QImage alpha8(16, 9, QImage::Format_Alpha8);
    alpha8.fill(0);
    alpha8.setPixel(3, 4, 0xFFFFFFFF);
    EXPECT_EQ(SilhouetteRegion::fromAlpha(alpha8.convertToFormat(QImage::Format_ARGB32)), QRegion(3, 4, 1, 1));
    // The alpha-only image must give the same single pixel directly as it does after conversion to
    // ARGB32.
    EXPECT_EQ(SilhouetteRegion::fromAlpha(alpha8), QRegion(3, 4, 1, 1));
}

TEST(SilhouetteRegion, ReshapesOnlyForMoreThanAFewPixels) {
    const QRegion shown(10, 10, 20, 20);
    struct Case {
        const char* name;
        QRegion drawn;
        // Pixels in exactly one of the two regions, so gains and losses add up. Moving the 20 × 20
        // square down by one loses a row of 20 and gains another, which makes 40.
        qint64 differing;
        // The limit lies between 3 and 4 differing pixels: three lost are ignored, and one gained
        // with three lost is enough.
        bool reshape;
    };
    const Case cases[] = {
        {"the same outline", shown, 0, false},
        {"a pixel more at a corner", shown + QRect(30, 30, 1, 1), 1, false},
        {"three pixels fewer", shown - QRect(10, 10, 3, 1), 3, false},
        {"one pixel gained, three lost", shown + QRect(9, 15, 1, 1) - QRect(10, 10, 3, 1), 4, true},
        {"moved down by a pixel", shown.translated(0, 1), 40, true},
        {"gone", QRegion(), 400, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SilhouetteRegion::differingPixels(shown, c.drawn), c.differing) << c.name;
        EXPECT_EQ(SilhouetteRegion::worthReshaping(shown, c.drawn), c.reshape) << c.name;
    }
}

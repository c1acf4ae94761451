/*
 * Checks what a feedback picture costs and how a cache of such pictures stays within its limits on
 * count and total cost. The cache tests use a local cache, except the last, which goes through the
 * static functions and the one cache behind them.
 */
#include "platform/thumbnails/kivo_feedback_images.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

QImage shotPicture(int width, int height, QColor color = Qt::red) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

TEST(FeedbackImageCost, FourBytesAPixelWithinTheBudget) {
    // Cost is width × height × 4, capped at 12 MiB: 2000 × 2000 would be 16,000,000 and counts as
    // 12,582,912. A null picture still costs 4096, so it is not free to keep.
    const struct {
        QImage image;
        std::int64_t cost;
    } cases[] = {
        {QImage(), 4096},
        {shotPicture(1, 1), 4},
        {shotPicture(1000, 1000), 4'000'000},
        {shotPicture(2000, 2000), 12'582'912},
        {shotPicture(1, 3'500'000), 12'582'912},
    };
    for (const auto& [image, cost] : cases) {
        SCOPED_TRACE(image.width());
        EXPECT_EQ(feedbackImageCost(image), cost);
    }
}

TEST(FeedbackImageCache, KeepsAtMostTwelvePictures) {
    FeedbackImageCache cache;
    // Thirteen pictures of 400 bytes come to 5,200, far below the cost limit, so only the limit on
    // count can push one out.
    for (int i = 1; i <= 13; ++i) {
        cache.remember(shotPicture(10, 10), QString::number(i));
    }
    EXPECT_EQ(cache.count(), 12);
    EXPECT_FALSE(cache.image("13").isNull());
    int kept = 0;
    for (int i = 1; i <= 13; ++i) {
        kept += cache.image(QString::number(i)).isNull() ? 0 : 1;
    }
    EXPECT_EQ(kept, 12);
}

TEST(FeedbackImageCache, KeepsTheTotalCostWithinTwelveMebibytes) {
    FeedbackImageCache cache;
    for (int i = 0; i < 3; ++i) {
        cache.remember(shotPicture(1000, 1000), QString::number(i));
    }
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.totalCost(), 12'000'000);

    // A fourth picture would bring the total to 16,000,000, so one of the earlier ones has to go.
    cache.remember(shotPicture(1000, 1000), "3");
    EXPECT_LE(cache.totalCost(), FeedbackImageCache::costLimit);
    EXPECT_EQ(cache.count(), 3);
    EXPECT_FALSE(cache.image("3").isNull());

    // One picture worth the whole budget is kept, alone.
    cache.remember(shotPicture(2000, 2000), "huge");
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.image("huge").size(), QSize(2000, 2000));
}

TEST(FeedbackImageCache, TheSameKeyReplacesThePicture) {
    FeedbackImageCache cache;
    cache.remember(shotPicture(1000, 1000, Qt::red), "shot.png|1|2|3|4.5");
    cache.remember(shotPicture(10, 10, Qt::blue), "shot.png|1|2|3|4.5");
    EXPECT_EQ(cache.count(), 1);
    // The cost of the replaced picture is given back: 10 × 10 × 4 is 400, not 4,000,400.
    EXPECT_EQ(cache.totalCost(), 400);
    EXPECT_EQ(cache.image("shot.png|1|2|3|4.5").pixelColor(0, 0), QColor(Qt::blue));
}

TEST(FeedbackImageCache, ClearEmptiesTheSharedCache) {
    KivoFeedbackImages::remember(shotPicture(4, 4), "a");
    ASSERT_FALSE(KivoFeedbackImages::image("a").isNull());
    KivoFeedbackImages::clear();
    EXPECT_TRUE(KivoFeedbackImages::image("a").isNull());
    EXPECT_EQ(KivoFeedbackImages::cache().totalCost(), 0);
}

} // namespace
} // namespace kivo

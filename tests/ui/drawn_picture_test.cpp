/*
 * Follows a picture from its bytes to the image an item draws. Small pictures are ready when
 * setBytes returns, while large ones are decoded on a thread pool and reported through a callback
 * that the tests count. Waiting therefore means running the event loop, and a result that should
 * have been dropped can be ruled out only after the pool is idle.
 */
#include "ui/support/drawn_picture.h"

#include "platform/pictures/picture_pool.h"
#include "support/wait_for.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

using testing::waitFor;

// A PNG of one colour; each case its own, since remembered pictures are shared by the whole run.
QByteArray drawnPng(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "png"));
    return bytes;
}

// An item's picture with the arrivals counted.
struct Drawing {
    // Comes before the picture, which is built with a reference to it, and so is also destroyed
    // after it.
    QObject owner;
    int arrivals = 0;
    DrawnPicture picture{owner, QSize(256, 256), ThumbnailReader::DecodeScope::documents, [this] { ++arrivals; }};
};

// Once no thread is working, a last pass over the events delivers answers still queued, so an
// arrival count read afterwards is final.
void poolIdle() {
    EXPECT_TRUE(waitFor([] { return PicturePool::pool().activeThreadCount() == 0; }));
    QCoreApplication::processEvents();
}

TEST(DrawnPicture, ASmallPictureIsThereAtOnceALargeOneArrivesFromThePool) {
    Drawing drawing;
    EXPECT_TRUE(drawing.picture.setBytes(drawnPng(QSize(400, 300), QColor(10, 20, 30))));
    EXPECT_FALSE(drawing.picture.loading());
    // Scaled to fit 256 by 256 with the proportions kept: 400 by 300 becomes 256 by 256 * 300 /
    // 400 = 192.
    EXPECT_EQ(drawing.picture.picture().size(), QSize(256, 192));
    EXPECT_FALSE(drawing.picture.setBytes(drawnPng(QSize(400, 300), QColor(10, 20, 30)))) << "the same bytes";

    const QByteArray large = drawnPng(QSize(2400, 1200), QColor(200, 20, 30));
    EXPECT_TRUE(drawing.picture.setBytes(large));
    EXPECT_TRUE(drawing.picture.loading());
    EXPECT_TRUE(drawing.picture.picture().isNull()) << "nothing of the last picture is drawn for the new one";
    ASSERT_TRUE(waitFor([&] { return drawing.arrivals == 1; }));
    EXPECT_FALSE(drawing.picture.loading());
    EXPECT_EQ(drawing.picture.picture().size(), QSize(256, 128));
    EXPECT_EQ(drawing.picture.picture().pixelColor(100, 60), QColor(200, 20, 30));

    // Made once: another item drawing the same bytes has it at once.
    Drawing other;
    other.picture.setBytes(large);
    EXPECT_FALSE(other.picture.loading());
    EXPECT_FALSE(other.picture.picture().isNull());

    // Taking the bytes away counts as a change and clears the picture at once.
    EXPECT_TRUE(drawing.picture.setBytes(std::nullopt));
    EXPECT_TRUE(drawing.picture.picture().isNull());
}

TEST(DrawnPicture, ALargePictureStillComingIsDroppedForNewBytesOrItsOwnersEnd) {
    Drawing drawing;
    drawing.picture.setBytes(drawnPng(QSize(2400, 1200), QColor(20, 200, 30)));
    const QByteArray small = drawnPng(QSize(40, 30), QColor(20, 20, 200));
    // Replaces the bytes before the event loop has run, so the large picture's answer cannot have
    // been delivered yet.
    drawing.picture.setBytes(small);
    poolIdle();
    EXPECT_EQ(drawing.arrivals, 0);
    EXPECT_EQ(drawing.picture.picture().pixelColor(10, 10), QColor(20, 20, 200));

    auto gone = std::make_unique<Drawing>();
    // A colour not used before, so the picture is not already remembered and has to go to the
    // pool.
    gone->picture.setBytes(drawnPng(QSize(2400, 1200), QColor(20, 200, 200)));
    gone.reset();
    poolIdle(); // an answer delivered into the freed item would show under the sanitizers
}

} // namespace
} // namespace kivo

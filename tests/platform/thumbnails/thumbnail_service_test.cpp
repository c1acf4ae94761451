/*
 * Runs a thumbnail service on small PNG pictures written into a temporary folder. Each test sends
 * a request made of a path, the file's identity and a pixel size, then waits until the callback
 * has filled a local variable. Between them the tests pin down the thread an answer comes on, what
 * a cancel does, and what a file that does not match its identity yields.
 */
#include "platform/thumbnails/thumbnail_service.h"

#include "core/metadata/metadata.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace kivo {
namespace {

using testing::TempDir;
using testing::waitFor;

FilePath pngFile(const TempDir& folder, const QString& name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    testing::writeFile(folder / name, bytes);
    return folder / name;
}

TEST(ThumbnailService, DeliversThePictureOnTheCallingThread) {
    TempDir folder;
    const FilePath file = pngFile(folder, "shot.png", {80, 40});
    ThumbnailService service;
    std::optional<QImage> delivered;
    QThread* deliveredOn = nullptr;
    service.generate(newUuid(), {file, Metadata::identity(file), 20}, [&](const QImage& image) {
        delivered = image;
        deliveredOn = QThread::currentThread();
    });
    EXPECT_FALSE(delivered) << "never inside the call";
    ASSERT_TRUE(waitFor([&] { return delivered.has_value(); }));
    // Asked for at 20, the picture has to fit a box of twice that, 40 × 40, so 80 × 40 is halved
    // to 40 × 20.
    EXPECT_EQ(delivered->size(), QSize(40, 20));
    EXPECT_EQ(deliveredOn, QThread::currentThread());
}

TEST(ThumbnailService, ACancelledRequestIsNeverDelivered) {
    TempDir folder;
    const FilePath first = pngFile(folder, "first.png", {60, 60});
    const FilePath second = pngFile(folder, "second.png", {60, 60});
    bool firstDelivered = false;
    bool secondDelivered = false;
    {
        ThumbnailService service;
        const Uuid firstID = newUuid();
        service.generate(firstID, {first, Metadata::identity(first), 100},
                         [&](const QImage&) { firstDelivered = true; });
        service.cancel(firstID);
        service.generate(newUuid(), {second, Metadata::identity(second), 100},
                         [&](const QImage&) { secondDelivered = true; });
        // The second picture gives the test something to wait for, since a cancelled request has
        // no event of its own.
        ASSERT_TRUE(waitFor([&] { return secondDelivered; }));
    } // drains the pool
    // Runs callbacks still queued for this thread, so that a late delivery of the first picture
    // would show in the check below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(firstDelivered);
}

TEST(ThumbnailService, AFileItCannotReadIsDeliveredAsNoPicture) {
    TempDir folder;
    const FilePath file = pngFile(folder, "shot.png", {10, 10});
    FileIdentity changed = Metadata::identity(file);
    // One byte more than the file holds, so the identity no longer fits the file; the callback
    // still comes, with a null image.
    changed.size += 1;
    ThumbnailService service;
    std::optional<QImage> delivered;
    service.generate(newUuid(), {file, changed, 100}, [&](const QImage& image) { delivered = image; });
    ASSERT_TRUE(waitFor([&] { return delivered.has_value(); }));
    EXPECT_TRUE(delivered->isNull());
}

} // namespace
} // namespace kivo

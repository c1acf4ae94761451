#include "platform/ai_preview/ai_thumbnail_job.h"

#include "core/base/errors.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace kivo {
namespace {

using namespace std::chrono_literals;

// A renderer that answers only when the test lets it, with a green picture; `begun` is ready once the
// first render has started.
class HeldRenderer final : public DesignRenderer {
public:
    QImage render(const FilePath&) override {
        if (++calls == 1) {
            begin.set_value();
        }
        released.wait();
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        return picture;
    }

    std::atomic_int calls = 0;
    std::promise<void> begin;
    std::shared_future<void> begun = begin.get_future().share();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
};

class AnsweringRenderer final : public DesignRenderer {
public:
    explicit AnsweringRenderer(QImage picture) : picture_(std::move(picture)) {}
    QImage render(const FilePath&) override { return picture_; }

private:
    QImage picture_;
};

const FilePath design = *FilePath::fromPath(QStringLiteral("/nowhere/poster.psd"));

// The error text the future ended with; empty when it ended otherwise.
QString failureOf(QFuture<QImage> future) {
    try {
        future.waitForFinished();
    } catch (const KivoError& error) {
        return error.message();
    }
    return {};
}

TEST(AIThumbnailJob, DeliversThePictureOrNoPreview) {
    QThreadPool pool;
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    const auto painting = std::make_shared<AIThumbnailJob>(design, std::make_shared<AnsweringRenderer>(green), pool);
    QFuture<QImage> picture = painting->image();
    EXPECT_EQ(picture.result(), green);

    const auto empty = std::make_shared<AIThumbnailJob>(design, std::make_shared<AnsweringRenderer>(QImage()), pool);
    EXPECT_EQ(failureOf(empty->image()), "No design preview available. Export a PNG/JPG and attach it instead.");
}

TEST(AIThumbnailJob, ARenderThatNeverAnswersTimesOutOnceAndItsLatePictureIsDropped) {
    QThreadPool pool;
    // A thread of the pool is waiting already, so the render starts well inside the limit even on a
    // busy machine; a render that had not started by then would rightly never start at all.
    pool.start([] {});
    pool.waitForDone(-1);
    const auto renderer = std::make_shared<HeldRenderer>();
    const auto job = std::make_shared<AIThumbnailJob>(design, renderer, pool, 2s);
    std::atomic_int answers = 0;
    QFuture<QImage> image = job->image();
    QFuture<void> counted =
        image.then(QtFuture::Launch::Sync, [&](const QImage&) { ++answers; }).onFailed([&](const KivoError&) {
            ++answers;
        });
    ASSERT_EQ(renderer->begun.wait_for(20s), std::future_status::ready) << "the render did not start";
    ASSERT_EQ(renderer->calls, 1);
    EXPECT_EQ(failureOf(image), "Preview timed out. Attach an exported PNG/JPG instead.");
    counted.waitForFinished();
    // The picture arrives after all; the render keeps its thread until then and nothing more is said.
    renderer->release.set_value();
    pool.waitForDone();
    job->cancel();
    EXPECT_EQ(renderer->calls, 1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(image.resultCount(), 0);
}

TEST(AIThumbnailJob, CancellingBeforeTheRenderStartsAnswersAtOnceAndNeverRenders) {
    const auto renderer = std::make_shared<HeldRenderer>();
    renderer->release.set_value();
    QThreadPool pool;
    pool.setMaxThreadCount(1);

    // Before the wait begins.
    const auto early = std::make_shared<AIThumbnailJob>(design, renderer, pool);
    early->cancel();
    const QFuture<QImage> cancelledFirst = early->image();
    EXPECT_TRUE(cancelledFirst.isFinished());
    EXPECT_TRUE(cancelledFirst.isCanceled());

    // While queued behind other work on the pool.
    std::promise<void> unblock;
    pool.start([done = unblock.get_future().share()] { done.wait(); });
    const auto queued = std::make_shared<AIThumbnailJob>(design, renderer, pool);
    const QFuture<QImage> waiting = queued->image();
    queued->cancel();
    EXPECT_TRUE(waiting.isFinished());
    EXPECT_TRUE(waiting.isCanceled());
    unblock.set_value();
    pool.waitForDone();
    EXPECT_EQ(renderer->calls, 0);
}

TEST(AIThumbnailJob, LettingGoOfTheJobCancelsTheWait) {
    QThreadPool pool;
    const auto renderer = std::make_shared<HeldRenderer>();
    auto job = std::make_shared<AIThumbnailJob>(design, renderer, pool, 10s);
    const QFuture<QImage> image = job->image();
    job.reset();
    EXPECT_TRUE(image.isCanceled());
    renderer->release.set_value();
    pool.waitForDone();
}

} // namespace
} // namespace kivo

#include "platform/ai_preview/ai_thumbnail_job.h"

#include "core/ai/ai_preview_texts.h"
#include "core/base/errors.h"

#include <QThreadPool>

#include <condition_variable>
#include <stop_token>

namespace kivo {

namespace {

// A thread may not join itself: the time-out's thread can be the one that lets go of the job, or the
// one that completes it, and it is at its end either way.
void release(std::jthread& thread) {
    if (!thread.joinable()) {
        return;
    }
    thread.request_stop();
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
    } else {
        thread.join();
    }
}

} // namespace

AIThumbnailJob::AIThumbnailJob(FilePath file, std::shared_ptr<DesignRenderer> renderer, QThreadPool& pool,
                               std::chrono::milliseconds timeout)
    : file_(std::move(file)), renderer_(std::move(renderer)), pool_(pool), timeout_(timeout) {}

AIThumbnailJob::~AIThumbnailJob() {
    // A caller still waiting sees its future cancelled when the promise goes.
    release(timer_);
}

QFuture<QImage> AIThumbnailJob::image() {
    QPromise<QImage> promise;
    QFuture<QImage> future = promise.future();
    promise.start();
    {
        std::unique_lock lock(lock_);
        if (finished_) {
            lock.unlock();
            future.cancel();
            promise.finish();
            return future;
        }
        continuation_.emplace(std::move(promise));
        timer_ = std::jthread([job = weak_from_this(), timeout = timeout_](std::stop_token stop) {
            std::mutex mutex;
            std::condition_variable_any wakeUp;
            std::unique_lock waiting(mutex);
            wakeUp.wait_for(waiting, stop, timeout, [] { return false; });
            if (stop.stop_requested()) {
                return;
            }
            if (const auto alive = job.lock()) {
                alive->complete(AIPreviewTexts::designTimedOut());
            }
        });
    }
    pool_.start([job = weak_from_this(), renderer = renderer_, file = file_] {
        // Cancelled or timed out while queued, or let go of: the render is not worth starting.
        if (const auto alive = job.lock()) {
            std::lock_guard lock(alive->lock_);
            if (alive->finished_) {
                return;
            }
        } else {
            return;
        }
        QImage picture = renderer->render(file);
        if (const auto alive = job.lock()) {
            alive->complete(picture.isNull() ? Result(AIPreviewTexts::noDesignPreview()) : Result(std::move(picture)));
        }
    });
    return future;
}

void AIThumbnailJob::cancel() {
    complete(Cancelled{});
}

void AIThumbnailJob::complete(Result result) {
    std::optional<QPromise<QImage>> continuation;
    std::jthread timer;
    {
        std::lock_guard lock(lock_);
        if (finished_) {
            return;
        }
        finished_ = true;
        continuation.swap(continuation_);
        timer.swap(timer_);
    }
    release(timer);
    if (!continuation) {
        return;
    }
    // Resumed outside the lock: the caller's continuation may run right here.
    if (const auto* picture = std::get_if<QImage>(&result)) {
        continuation->addResult(*picture);
    } else if (const auto* message = std::get_if<QString>(&result)) {
        continuation->setException(std::make_exception_ptr(KivoError(*message)));
    } else {
        continuation->future().cancel();
    }
    continuation->finish();
}

} // namespace kivo

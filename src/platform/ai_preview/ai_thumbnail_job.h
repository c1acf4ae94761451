#pragma once

#include "core/base/file_path.h"
#include "platform/ai_preview/design_renderer.h"

#include <QFuture>
#include <QImage>
#include <QPromise>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

class QThreadPool;

namespace kivo {

// One design file's picture for the model, waited for at most a time-out. Three things can end the
// wait: the picture (or the renderer's "none"), the time-out, and the caller's cancellation. The first
// of them is delivered, exactly once; the others find the job finished and do nothing. A render that
// outlives the time-out keeps its pool thread until it returns, and its picture is dropped.
//
// Made with std::make_shared: the render and the time-out hold the job weakly, so once the caller has
// let go of it nothing is delivered any more.
class AIThumbnailJob : public std::enable_shared_from_this<AIThumbnailJob> {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{25'000};

    AIThumbnailJob(FilePath file, std::shared_ptr<DesignRenderer> renderer, QThreadPool& pool,
                   std::chrono::milliseconds timeout = defaultTimeout);
    ~AIThumbnailJob();
    AIThumbnailJob(const AIThumbnailJob&) = delete;
    AIThumbnailJob& operator=(const AIThumbnailJob&) = delete;

    // Starts the render on the pool and the time-out; called once. The future ends with the picture,
    // with a KivoError (no design preview, or timed out), or cancelled. A job cancelled before this
    // call answers cancelled at once and never starts the render.
    QFuture<QImage> image();
    // Ends the wait as cancelled, unless it has already ended. Safe from any thread, at any time.
    void cancel();

private:
    struct Cancelled {};
    using Result = std::variant<QImage, QString, Cancelled>;

    void complete(Result result);

    const FilePath file_;
    const std::shared_ptr<DesignRenderer> renderer_;
    QThreadPool& pool_;
    const std::chrono::milliseconds timeout_;

    // Guards the three fields below: the render, the time-out and the caller reach them from their
    // own threads.
    std::mutex lock_;
    std::optional<QPromise<QImage>> continuation_;
    bool finished_ = false;
    std::jthread timer_;
};

} // namespace kivo

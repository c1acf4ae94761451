#pragma once

#include "platform/thumbnails/thumbnail_generator.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace kivo {

// The one place that draws file thumbnails: a small pool of worker threads, shared by every view that
// shows a file as a picture and by the later readers of file contents. Use it from the thread that
// created it (the main thread); completions are delivered there.
class ThumbnailService final : public QObject, public ThumbnailGenerator {
    Q_OBJECT

public:
    explicit ThumbnailService(QObject* parent = nullptr);
    // Waits for the pictures being drawn; none of them is delivered any more.
    ~ThumbnailService() override;

    // The application's service, made on first use and owned by the application object.
    static ThumbnailService& shared();

    void generate(const Uuid& id, const ThumbnailRequest& request, Completion completion) override;
    void cancel(const Uuid& id) override;

private:
    struct Job {
        std::shared_ptr<std::atomic_bool> cancelled;
        Completion completion;
    };

    void deliver(const Uuid& id, const QImage& image);

    QHash<Uuid, Job> jobs_;
    QThreadPool pool_;
};

} // namespace kivo

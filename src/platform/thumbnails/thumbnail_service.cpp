#include "platform/thumbnails/thumbnail_service.h"

#include "core/base/errors.h"
#include "platform/thumbnails/thumbnail_reader.h"

#include <QCoreApplication>

#include <algorithm>

namespace kivo {

namespace {

// Each job may hold a whole file (up to the size limit) and its decoded picture in memory; a few at a
// time keep a fast-scrolling list from taking every core and a lot of memory at once.
constexpr int maximumWorkers = 3;

} // namespace

ThumbnailService::ThumbnailService(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, maximumWorkers));
}

ThumbnailService::~ThumbnailService() {
    for (const Job& job : std::as_const(jobs_)) {
        job.cancelled->store(true);
    }
    pool_.clear();
    pool_.waitForDone();
}

ThumbnailService& ThumbnailService::shared() {
    static ThumbnailService* const service = new ThumbnailService(QCoreApplication::instance());
    return *service;
}

void ThumbnailService::generate(const Uuid& id, const ThumbnailRequest& request, Completion completion) {
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    jobs_.insert(id, Job{cancelled, std::move(completion)});
    pool_.start([this, id, request, cancelled] {
        // A view scrolled away before its turn came costs nothing.
        if (cancelled->load()) {
            return;
        }
        // Nothing may leave a pool thread (the program would end): a file that fails to draw in any way,
        // memory for its bytes included, gets the fallback picture that an unreadable file gets.
        QImage image;
        reportingFailure([&] { image = ThumbnailReader::thumbnail(request); },
                         [&](const QString&) { image = QImage(); });
        if (cancelled->load()) {
            return;
        }
        // The pool is drained before this object goes, so it is still here to post to.
        QMetaObject::invokeMethod(
            this, [this, id, image = std::move(image)] { deliver(id, image); }, Qt::QueuedConnection);
    });
}

void ThumbnailService::cancel(const Uuid& id) {
    const auto job = jobs_.constFind(id);
    if (job == jobs_.constEnd()) {
        return;
    }
    job->cancelled->store(true);
    jobs_.erase(job);
}

void ThumbnailService::deliver(const Uuid& id, const QImage& image) {
    const auto job = jobs_.constFind(id);
    if (job == jobs_.constEnd()) {
        return; // cancelled after the picture was drawn
    }
    const Completion completion = job->completion;
    jobs_.erase(job);
    completion(image);
}

} // namespace kivo

#include "moc_thumbnail_service.cpp"

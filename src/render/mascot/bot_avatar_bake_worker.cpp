/*
 * Runs posted jobs one at a time, in order, on a thread of its own. Queue, gate count and the busy
 * and stopping flags share one lock; wake_ rouses the thread, idle_ those waiting in drain. While
 * any Gate lives no new job starts, though one already running carries on.
 */
#include "render/mascot/bot_avatar_bake_worker.h"

#include <pthread.h>

namespace kivo {

BotAvatarBakeWorker::BotAvatarBakeWorker(const char* name) : thread_([this, name] { run(name); }) {}

BotAvatarBakeWorker::~BotAvatarBakeWorker() {
    stop();
}

void BotAvatarBakeWorker::stop() {
    {
        const std::lock_guard locker(lock_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Queued jobs are dropped, but a running one is waited for. The joinable test lets the
    // destructor follow an explicit stop.
    if (thread_.joinable()) thread_.join();
}

void BotAvatarBakeWorker::post(std::function<void()> job) {
    {
        const std::lock_guard locker(lock_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

BotAvatarBakeWorker::Gate::Gate(BotAvatarBakeWorker& worker) : worker_(worker) {
    const std::lock_guard locker(worker_.lock_);
    ++worker_.gates_;
}

BotAvatarBakeWorker::Gate::~Gate() {
    {
        const std::lock_guard locker(worker_.lock_);
        --worker_.gates_;
    }
    worker_.wake_.notify_one();
}

void BotAvatarBakeWorker::drain() {
    std::unique_lock locker(lock_);
    // busy_ is needed because a running job has already left the queue.
    idle_.wait(locker, [this] { return stopping_ || (jobs_.empty() && !busy_); });
}

void BotAvatarBakeWorker::run(const char* name) {
    pthread_setname_np(pthread_self(), name);
    std::unique_lock locker(lock_);
    for (;;) {
        wake_.wait(locker, [this] { return stopping_ || (gates_ == 0 && !jobs_.empty()); });
        if (stopping_) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so post never waits for it.
        locker.unlock();
        job();
        job = nullptr; // what the job captured goes before the queue is seen idle
        locker.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

} // namespace kivo

#pragma once

// The one background thread that bakes plastic forms, one job at a time, so that several avatars
// never bake in parallel and steal the interface's cores. A private thread rather than a shared pool:
// a bake must never wait behind, or hold up, unrelated work.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kivo {

class BotAvatarBakeWorker {
public:
    // `name` is the thread's name as a profiler shows it (at most 15 bytes).
    explicit BotAvatarBakeWorker(const char* name);
    ~BotAvatarBakeWorker(); // stop()

    BotAvatarBakeWorker(const BotAvatarBakeWorker&) = delete;
    BotAvatarBakeWorker& operator=(const BotAvatarBakeWorker&) = delete;

    // Queues a job; after stop() the job is dropped.
    void post(std::function<void()> job);

    // Lets a job in progress finish, drops the queued ones and joins the thread. Idempotent.
    void stop();

    // While a gate is held the worker starts no job; queued jobs wait, and run once every gate is
    // gone. Lets a test or a benchmark see what was queued before anything lands.
    class Gate {
    public:
        explicit Gate(BotAvatarBakeWorker& worker);
        ~Gate();
        Gate(const Gate&) = delete;
        Gate& operator=(const Gate&) = delete;

    private:
        BotAvatarBakeWorker& worker_;
    };
    [[nodiscard]] Gate hold() { return Gate(*this); }

    // Waits until no job is queued or running, or the worker has stopped. Never call it while
    // holding a gate with jobs queued.
    void drain();

private:
    void run(const char* name);

    std::mutex lock_;
    std::condition_variable wake_; // the worker: a job, a released gate or the stop
    std::condition_variable idle_; // drain(): the queue ran dry
    std::deque<std::function<void()>> jobs_;
    int gates_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once everything above exists
};

} // namespace kivo

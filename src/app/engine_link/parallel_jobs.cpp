#include "app/engine_link/parallel_jobs.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace kivo {

namespace {

constexpr int mostWorkers = 4;

// The helpers of every run, kept from run to run: a search makes several runs (each depth of its
// listing, the first blocks, the whole reads), and starting threads for each would cost more than
// the smaller runs themselves.
QThreadPool& helpers() {
    struct Helpers : QThreadPool {
        Helpers() {
            setMaxThreadCount(std::min(mostWorkers, std::max(1, QThread::idealThreadCount())) - 1);
            setThreadPriority(QThread::LowPriority);
        }
    };
    // Waits, when the program ends, for the jobs still running.
    static Helpers pool;
    return pool;
}

// What one run's workers share. Each helper holds a reference, so a helper that the pool starts only
// after the run has ended (its threads busy with another run) still finds it, and leaves at once.
struct Run {
    Run(std::size_t count, const DuplicateFinder::Job& job, const DuplicateFinder::Cancellation& cancellation)
        : count(count), job(job), cancellation(cancellation), errors(count), firstFailure(count) {}

    // The lowest job index that failed so far. Jobs below it still run, since one of them may fail
    // too and its error is the one to report; jobs above it no longer matter.
    void lowerFailure(std::size_t index) {
        std::size_t current = firstFailure.load();
        while (index < current && !firstFailure.compare_exchange_weak(current, index)) {
        }
    }

    void work() {
        DuplicateFinder::Buffers buffers;
        for (std::size_t index = next++; index < count && index < firstFailure.load(); index = next++) {
            const DuplicateFinder::Cancellation stop = [this, index] {
                return index > firstFailure.load() || (cancellation && cancellation());
            };
            try {
                job(index, buffers, stop);
            } catch (...) {
                errors[index] = std::current_exception();
                lowerFailure(index);
            }
        }
    }

    // A helper's part: none once the caller has closed the run, whose job it may no longer touch.
    void help() {
        {
            const std::lock_guard lock(mutex);
            if (closed) {
                return;
            }
            ++helping;
        }
        work();
        const std::lock_guard lock(mutex);
        if (--helping == 0) {
            left.notify_all();
        }
    }

    // The caller's, once its own part is done: waits for the helpers at work, and lets no other in.
    void close() {
        std::unique_lock lock(mutex);
        closed = true;
        left.wait(lock, [this] { return helping == 0; });
    }

    const std::size_t count;
    // The caller's, valid until it has closed the run.
    const DuplicateFinder::Job& job;
    const DuplicateFinder::Cancellation& cancellation;
    std::vector<std::exception_ptr> errors;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> firstFailure;
    std::mutex mutex;
    std::condition_variable left;
    int helping = 0;
    bool closed = false;
};

} // namespace

void parallelJobs(std::size_t count, const DuplicateFinder::Job& job,
                  const DuplicateFinder::Cancellation& cancellation) {
    QThreadPool& pool = helpers();
    const std::size_t wanted = std::min<std::size_t>(std::size_t(pool.maxThreadCount()), count > 0 ? count - 1 : 0);
    const auto run = std::make_shared<Run>(count, job, cancellation);
    for (std::size_t helper = 0; helper < wanted; ++helper) {
        pool.start([run] { run->help(); });
    }
    // The calling thread would only wait: it works beside the helpers.
    run->work();
    run->close();

    const std::size_t failed = run->firstFailure.load();
    if (failed < count) {
        std::rethrow_exception(run->errors[failed]);
    }
}

void parallelEach(std::size_t count, const std::function<void(std::size_t)>& job) {
    parallelJobs(
        count, [&](std::size_t index, DuplicateFinder::Buffers&, const DuplicateFinder::Cancellation&) { job(index); },
        {});
}

} // namespace kivo

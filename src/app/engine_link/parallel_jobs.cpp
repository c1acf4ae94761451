#include "app/engine_link/parallel_jobs.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>

namespace kivo {

void parallelJobs(std::size_t count, const DuplicateFinder::Job& job,
                  const DuplicateFinder::Cancellation& cancellation) {
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next = 0;
    // The lowest job index that failed so far. Jobs below it still run, since one of them may fail
    // too and its error is the one to report; jobs above it no longer matter.
    std::atomic<std::size_t> firstFailure = count;

    const auto lowerFailure = [&](std::size_t index) {
        std::size_t current = firstFailure.load();
        while (index < current && !firstFailure.compare_exchange_weak(current, index)) {
        }
    };

    const auto work = [&] {
        DuplicateFinder::Buffers buffers;
        for (std::size_t index = next++; index < count && index < firstFailure.load(); index = next++) {
            const DuplicateFinder::Cancellation stop = [&, index] {
                return index > firstFailure.load() || (cancellation && cancellation());
            };
            try {
                job(index, buffers, stop);
            } catch (...) {
                errors[index] = std::current_exception();
                lowerFailure(index);
            }
        }
    };

    {
        QThreadPool pool;
        pool.setMaxThreadCount(std::min(4, std::max(1, QThread::idealThreadCount())));
        pool.setThreadPriority(QThread::LowPriority);
        const int workers = int(std::min<std::size_t>(std::size_t(pool.maxThreadCount()), count));
        for (int worker = 0; worker < workers; ++worker) {
            pool.start(work);
        }
        pool.waitForDone();
    }

    const std::size_t failed = firstFailure.load();
    if (failed < count) {
        std::rethrow_exception(errors[failed]);
    }
}

void parallelEach(std::size_t count, const std::function<void(std::size_t)>& job) {
    parallelJobs(
        count, [&](std::size_t index, DuplicateFinder::Buffers&, const DuplicateFinder::Cancellation&) { job(index); },
        {});
}

} // namespace kivo

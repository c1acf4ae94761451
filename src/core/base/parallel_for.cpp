#include "core/base/parallel_for.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>

namespace kivo {

namespace {

// What the threads share. Each helper owns a reference, so the last one may still be leaving the latch
// after the caller has been let go.
struct Ranges {
    Ranges(std::size_t count, std::size_t rangeSize, std::size_t helpers,
           const std::function<void(std::size_t, std::size_t)>& job)
        : count(count), rangeSize(rangeSize), total((count + rangeSize - 1) / rangeSize), job(job),
          finished(std::ptrdiff_t(helpers)) {}

    void work() {
        for (std::size_t range = next++; range < total; range = next++) {
            job(range * rangeSize, std::min(count, (range + 1) * rangeSize));
        }
    }

    const std::size_t count;
    const std::size_t rangeSize;
    const std::size_t total;
    const std::function<void(std::size_t, std::size_t)>& job; // the caller's, which waits for every helper
    std::atomic<std::size_t> next{0};
    std::latch finished;
};

} // namespace

void parallelFor(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& job,
                 std::size_t rangeSize) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const std::size_t total = (count + rangeSize - 1) / rangeSize;
    const std::size_t helpers =
        std::min<std::size_t>(total > 0 ? total - 1 : 0, std::max(0, pool->maxThreadCount() - 1));
    const auto ranges = std::make_shared<Ranges>(count, rangeSize, helpers, job);
    std::size_t started = 0;
    while (started < helpers && pool->tryStart([ranges] {
        ranges->work();
        ranges->finished.count_down();
    })) {
        ++started;
    }
    // The helpers no thread was free for count as finished.
    ranges->finished.count_down(std::ptrdiff_t(helpers - started));
    ranges->work();
    ranges->finished.wait();
}

} // namespace kivo

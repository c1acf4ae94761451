#include "core/base/parallel_for.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>

namespace kivo {

namespace {

// Small enough that threads finishing early take a share of what is left, large enough that taking
// one costs nothing next to running it.
constexpr std::size_t rangeSize = 64;

std::size_t rangesIn(std::size_t count) {
    return (count + rangeSize - 1) / rangeSize;
}

// What the threads share. Each helper owns a reference, so the last one may still be leaving the latch
// after the caller has been let go.
struct Ranges {
    Ranges(std::size_t count, std::size_t helpers, const std::function<void(std::size_t, std::size_t)>& job)
        : count(count), total(rangesIn(count)), job(job), finished(std::ptrdiff_t(helpers)) {}

    void work() {
        for (std::size_t range = next++; range < total; range = next++) {
            job(range * rangeSize, std::min(count, (range + 1) * rangeSize));
        }
    }

    const std::size_t count;
    const std::size_t total;
    const std::function<void(std::size_t, std::size_t)>& job; // the caller's, which waits for every helper
    std::atomic<std::size_t> next{0};
    std::latch finished;
};

} // namespace

void parallelFor(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& job) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const std::size_t total = rangesIn(count);
    const std::size_t helpers =
        std::min<std::size_t>(total > 0 ? total - 1 : 0, std::max(0, pool->maxThreadCount() - 1));
    const auto ranges = std::make_shared<Ranges>(count, helpers, job);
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

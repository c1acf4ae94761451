/*
 * Checks that parallelFor splits a count into non-empty ranges that together cover each index
 * once, and that it finishes on the calling thread when the global pool is fully occupied. Visits
 * collects the evidence from whichever threads run the ranges.
 */
#include "core/base/parallel_for.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

using namespace kivo;

namespace {

// How often each index was given, and the threads that ran ranges.
struct Visits {
    explicit Visits(std::size_t count) : times(count) {}
    std::vector<std::atomic<int>> times;
    std::mutex mutex;
    std::set<Qt::HANDLE> threads;

    void record(std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) ++times[i];
        // The counters are atomic, but the set of threads is shared and needs the lock.
        const std::lock_guard lock(mutex);
        threads.insert(QThread::currentThreadId());
    }
    bool eachOnce() const {
        for (const auto& visited : times) {
            if (visited != 1) return false;
        }
        return true;
    }
};

} // namespace

TEST(ParallelFor, GivesEveryIndexExactlyOnce) {
    for (const std::size_t count : {0, 1, 63, 64, 65, 1000, 10007}) {
        Visits visits(count);
        parallelFor(count, [&](std::size_t begin, std::size_t end) {
            // A failed assertion leaves just this lambda; its range then goes unrecorded and
            // eachOnce() fails too.
            ASSERT_LT(begin, end);
            ASSERT_LE(end, count);
            visits.record(begin, end);
        });
        EXPECT_TRUE(visits.eachOnce()) << count;
    }
}

TEST(ParallelFor, DoesTheWorkAloneWhenThePoolHasNoIdleThread) {
    // Every thread of the pool is held until the work is done: waiting for one would never end.
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore release;
    QSemaphore holding;
    const int threads = pool->maxThreadCount();
    for (int held = 0; held < threads; ++held) {
        pool->start([&] {
            holding.release();
            release.acquire();
        });
    }
    // Waits until the blockers are really running, so that no thread is idle when parallelFor
    // starts.
    holding.acquire(threads);

    Visits visits(5000);
    parallelFor(5000, [&](std::size_t begin, std::size_t end) { visits.record(begin, end); });
    release.release(threads);
    // The blockers use both semaphores by reference, so they must end before this scope does.
    pool->waitForDone();

    EXPECT_TRUE(visits.eachOnce());
    EXPECT_EQ(visits.threads, std::set<Qt::HANDLE>{QThread::currentThreadId()});
}

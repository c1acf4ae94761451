#include "app/engine_link/parallel_digests.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>

namespace kivo {

std::vector<QString> parallelDigests(const std::vector<FileRecord>& records, const DuplicateFinder::DigestOne& digestOne,
                                     const DuplicateFinder::Cancellation& cancellation) {
    const std::size_t count = records.size();
    std::vector<std::optional<QString>> digests(count);
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next = 0;
    // The lowest record index that failed so far. Records below it still run, since one of them may
    // fail too and its error is the one to report; records above it no longer matter.
    std::atomic<std::size_t> firstFailure = count;

    const auto lowerFailure = [&](std::size_t index) {
        std::size_t current = firstFailure.load();
        while (index < current && !firstFailure.compare_exchange_weak(current, index)) {
        }
    };

    const auto work = [&] {
        std::vector<char> buffer;
        for (std::size_t index = next++; index < count && index < firstFailure.load(); index = next++) {
            const DuplicateFinder::Cancellation stop = [&, index] {
                return index > firstFailure.load() || (cancellation && cancellation());
            };
            try {
                digests[index] = digestOne(records[index], buffer, stop);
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

    // Every record below the first failure has its digest; abandoned records all lie above it.
    std::vector<QString> answer;
    answer.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        if (errors[index]) {
            std::rethrow_exception(errors[index]);
        }
        answer.push_back(std::move(*digests[index]));
    }
    return answer;
}

} // namespace kivo

/*
 * Starts a WorkerThread with a small Counter object as its engine and waits on the replies of the
 * calls sent to it. The Counter notes the calls it gets and the threads it is made and destroyed
 * on, so the tests can check order and thread from outside. The second test throws from the start
 * function and from calls, and reads how each exception comes back in the reply.
 */
#include "app/engine_link/worker_thread.h"
#include "core/base/system_error_texts.h"

#include "support/awaited.h"

#include "core/base/errors.h"

#include <QThread>

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace kivo;

namespace {

struct Counter {
    std::vector<int> calls;
    QThread* createdOn = QThread::currentThread();
    ~Counter() { destroyedOn = QThread::currentThread(); }
    // Static, so it can still be read once the Counter is gone; a later destruction overwrites it.
    static inline QThread* destroyedOn = nullptr;
};

} // namespace

TEST(WorkerThread, RunsCallsOnItsThreadInOrder) {
    {
        WorkerThread<Counter> engine;
        ASSERT_TRUE(awaited(engine.start([] { return std::make_unique<Counter>(); })).ok());

        std::vector<QFuture<EngineReply<std::monostate>>> futures;
        for (int i = 0; i < 50; ++i) {
            futures.push_back(engine.call([i](Counter& counter) { counter.calls.push_back(i); }));
        }
        // The fifty calls before this one were not waited for, so the list is complete and sorted
        // only if calls run in the order they were made.
        const auto reply = awaited(engine.call([](Counter& counter) {
            EXPECT_EQ(QThread::currentThread(), counter.createdOn);
            return counter.calls;
        }));
        ASSERT_TRUE(reply.ok());
        std::vector<int> expected(50);
        for (int i = 0; i < 50; ++i) expected[i] = i;
        EXPECT_EQ(*reply.value, expected);
        EXPECT_NE(awaited(engine.call([](Counter& counter) { return counter.createdOn; })).value,
                  QThread::currentThread());
    }
    // The inner scope has ended, so the WorkerThread is gone; a null pointer would mean its
    // Counter was never destroyed.
    EXPECT_NE(Counter::destroyedOn, QThread::currentThread());
    EXPECT_NE(Counter::destroyedOn, nullptr);
}

TEST(WorkerThread, ExceptionsArriveAsErrorTexts) {
    WorkerThread<Counter> engine;
    const auto failedStart = awaited(engine.start(
        []() -> std::unique_ptr<Counter> { throw KivoError("Một bản Kivo khác đang chạy. Hãy thoát bản đó trước."); }));
    EXPECT_EQ(failedStart.error, "Một bản Kivo khác đang chạy. Hãy thoát bản đó trước.");
    // The failed start left no Counter, so the call is answered with a text and its function does
    // not run.
    EXPECT_EQ(awaited(engine.call([](Counter&) { return 1; })).error, "Kivo chưa sẵn sàng xử lý tệp.");

    ASSERT_TRUE(awaited(engine.start([] { return std::make_unique<Counter>(); })).ok());
    const auto reply = awaited(engine.call([](Counter&) -> int { throw SystemError(ENOENT); }));
    EXPECT_FALSE(reply.ok());
    EXPECT_EQ(reply.error, SystemErrorTexts::reason(ENOENT));
    EXPECT_TRUE(awaited(engine.call([](Counter&) { return 2; })).ok()) << "the thread survives a failed call";

    // A stop the caller asked for is no failure: it has no text to show.
    const auto stopped = awaited(engine.call([](Counter&) -> int { throw Cancelled(); }));
    EXPECT_FALSE(stopped.ok());
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.error, QString());
    EXPECT_FALSE(reply.cancelled);
}

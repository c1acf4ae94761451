#include "app/engine_link/engine_handle.h"

#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QThread>

#include <QTest>
#include <gtest/gtest.h>

using namespace kivo;

namespace {
template <class T>
T wait(QFuture<T> future) {
    // Answers arrive through this thread's event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 60000));
    return future.result();
}
} // namespace

TEST(EngineHandle, RunsEngineCallsOnTheWorkerThreadAndReportsErrorsAsText) {
    kivo::testing::TempDir dir;
    EngineHandle handle;
    ASSERT_TRUE(wait(handle.start([&] { return std::make_unique<EngineWorker>(dir / "Kivo"); })).ok());

    const auto settings = wait(handle.call([](EngineWorker& engine) {
        EXPECT_NE(QThread::currentThread(), qApp->thread());
        return engine.snapshot().state.settings;
    }));
    ASSERT_TRUE(settings.ok());
    Settings invalid = *settings.value;
    invalid.thresholds = Thresholds{70, 90};
    const auto refused = wait(handle.call([invalid](EngineWorker& engine) { return engine.updateSettings(invalid); }));
    EXPECT_EQ(refused.error, "Probably must be below Ready, and thresholds must be between 1 and 100.");

    // A second engine on the same folder is refused with the lock's text; the first keeps going.
    EngineHandle second;
    EXPECT_EQ(wait(second.start([&] { return std::make_unique<EngineWorker>(dir / "Kivo"); })).error,
              "Another Kivo instance is running. File operations are disabled in this instance.");
    EXPECT_TRUE(wait(handle.call([](EngineWorker& engine) { return engine.scan(); })).ok());
}

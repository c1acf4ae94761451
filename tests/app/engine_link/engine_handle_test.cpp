/*
 * Checks that a handle runs the functions given to it on its own thread and hands back their
 * result, or the text of the error they raised. The worker is built by a factory passed to
 * start(), and later calls receive it by reference.
 */
#include "app/engine_link/engine_handle.h"

#include "support/awaited.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QThread>

#include <QTest>
#include <gtest/gtest.h>

using namespace kivo;

TEST(EngineHandle, RunsEngineCallsOnTheWorkerThreadAndReportsErrorsAsText) {
    kivo::testing::TempDir dir;
    EngineHandle handle;
    ASSERT_TRUE(awaited(handle.start([&] { return std::make_unique<EngineWorker>(dir / "Kivo"); })).ok());

    const auto settings = awaited(handle.call([](EngineWorker& engine) {
        EXPECT_NE(QThread::currentThread(), qApp->thread());
        return engine.snapshot().state.settings;
    }));
    ASSERT_TRUE(settings.ok());
    Settings invalid = *settings.value;
    // Both numbers lie within 1–100, so it is their order that is refused.
    invalid.thresholds = Thresholds{70, 90};
    const auto refused = awaited(
        handle.call([invalid](EngineWorker& engine) { return engine.service<Folders>().updateSettings(invalid); }));
    EXPECT_EQ(refused.error, "Ngưỡng cần xác nhận phải thấp hơn ngưỡng sẵn sàng, trong khoảng 1–100.");

    // A second engine on the same folder is refused with the lock's text; the first keeps going.
    EngineHandle second;
    EXPECT_EQ(awaited(second.start([&] { return std::make_unique<EngineWorker>(dir / "Kivo"); })).error,
              "Một bản Kivo khác đang chạy. Hãy thoát bản đó trước.");
    EXPECT_TRUE(awaited(handle.call([](EngineWorker& engine) { return engine.service<Folders>().scan(); })).ok());
}

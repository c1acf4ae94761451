#pragma once

#include <QFuture>
#include <QTest>

#include <gtest/gtest.h>

// The result of `future`, waiting up to a minute for it: the answers of the engine's thread arrive
// through this thread's event loop, which the wait keeps running.
template <typename T>
T awaited(QFuture<T> future) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 60000));
    return future.result();
}

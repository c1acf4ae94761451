/*
 * Moves the pointer with xcb and polls the pointer source until it reports the same place, because
 * an answer can be one call old.
 */
#include "shell/x11_pointer.h"

#include "x11_test.h"

#include <QTest>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST_F(OnX11, ThePointerIsFoundWhereTheServerPutItAtMostAQuestionLate) {
    const ScreenPointer::Source pointer = x11PointerSource();
    ASSERT_TRUE(pointer);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (const QPoint place : {QPoint(37, 53), QPoint(401, 222), QPoint(0, 0)}) {
        xcb_warp_pointer(connection, XCB_NONE, root, 0, 0, 0, 0, int16_t(place.x()), int16_t(place.y()));
        // xcb only queues the warp, so it is pushed out before the wait for its effect begins.
        xcb_flush(connection);
        QPoint found;
        // Each call reads the answer to the question the one before it asked.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (found = pointer()) == place; }, 20000))
            << "found " << found.x() << "," << found.y();
    }
}

} // namespace
} // namespace kivo

#include "app/shell/x11_pointer.h"

#include <QGuiApplication>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Run by ctest under Xvfb on the xcb platform (desktop_mascot_x11); elsewhere skipped.
TEST(OnX11, ThePointerIsFoundWhereTheServerPutItAtMostAQuestionLate) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) {
        GTEST_SKIP() << "needs an X11 display";
    }
    const ScreenPointer::Source pointer = x11PointerSource();
    ASSERT_TRUE(pointer);
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (const QPoint place : {QPoint(37, 53), QPoint(401, 222), QPoint(0, 0)}) {
        xcb_warp_pointer(connection, XCB_NONE, root, 0, 0, 0, 0, int16_t(place.x()), int16_t(place.y()));
        xcb_flush(connection);
        QPoint found;
        // Each call reads the answer to the question the one before it asked.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (found = pointer()) == place; }, 20000))
            << "found " << found.x() << "," << found.y();
    }
}

} // namespace
} // namespace kivo

#pragma once

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace kivo {

// A test of what the program does on an X11 display, with Qt's connection to it. Run by ctest under
// Xvfb on the xcb platform; elsewhere skipped (the offscreen platform answers for X11 too, without a
// connection).
class X11Test : public ::testing::Test {
protected:
    void SetUp() override {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection = QGuiApplication::platformName() == QLatin1String("xcb") && x11 ? x11->connection() : nullptr;
        if (!connection) {
            GTEST_SKIP() << "needs an X11 display";
        }
    }

    xcb_connection_t* connection = nullptr;
};

// The X11 cases of the desktop mascot and the pointer (ctest's desktop_mascot_x11).
using OnX11 = X11Test;

} // namespace kivo

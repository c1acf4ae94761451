#include "shell/workspace_pin.h"
#include "shell/x11_atom.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>

namespace kivo {

namespace {

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void pinToEveryWorkspace(QWindow& window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return;
    }
    window.create();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Read by the window manager when the window is first mapped; Qt keeps the states it does not
    // manage itself when it adds its own (the one for staying on top).
    const uint32_t everyDesktop = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, x11Atom(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    const std::array<xcb_atom_t, 3> states = {x11Atom(connection, "_NET_WM_STATE_STICKY"),
                                              x11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                              x11Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, x11Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace kivo

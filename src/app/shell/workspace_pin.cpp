/*
 * Sets window manager properties on a window by talking to the X server over Qt's own connection.
 * The native window is created first, then its desktop and state properties are written and the
 * requests flushed. Without an X11 connection nothing happens.
 */
#include "app/shell/workspace_pin.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace kivo {

namespace {

// Null without a GUI application or on another platform. The connection belongs to Qt and must not
// be closed here.
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for the server's answer and creates the atom if the name is new. A failed request gives
// XCB_ATOM_NONE; the reply is ours to free, and freeing null does nothing.
xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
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
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL,
                        32, 1, &everyDesktop);
    const std::array<xcb_atom_t, 3> states = {atom(connection, "_NET_WM_STATE_STICKY"),
                                              atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                              atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Appended, since replacing would drop states already set on the window. The length counts
    // 32-bit items, so it is 3 and not 12 bytes.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    // xcb buffers requests, so without the flush they could stay unsent.
    xcb_flush(connection);
}

} // namespace kivo

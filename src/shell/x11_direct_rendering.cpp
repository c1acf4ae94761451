/*
 * Asks the X server for the two extensions by name, waiting for each answer, and takes a missing
 * reply as a missing extension.
 */
#include "shell/x11_direct_rendering.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace kivo {

namespace {

bool hasExtension(xcb_connection_t* connection, const char* name) {
    const xcb_query_extension_cookie_t cookie =
        xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

} // namespace

bool x11OffersDirectRendering() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // The order matters: without a connection the answer is true before hasExtension could be
    // handed null, and DRI2 is asked for only when DRI3 is absent.
    return !connection || hasExtension(connection, "DRI3") || hasExtension(connection, "DRI2");
}

} // namespace kivo

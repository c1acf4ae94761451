/*
 * Follows one selection per screen and reduces them to a single flag. The constructor interns the
 * atoms, selects XFixes owner events on the root windows, reads the owners once and then installs
 * the event filter. Later events go from nativeEventFilter to recheck, which reads the owners
 * again and emits ownedChanged only when the flag flips.
 */
#include "shell/x11_selection_watch.h"
#include "shell/x11_atom.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>

namespace kivo {

namespace {

// XFixes' event code for a selection's new owner, after agreeing on the version as its protocol
// asks; -1 when the server lacks it.
int selectionNotifyCode(xcb_connection_t* connection) {
    // xcb caches this answer and keeps ownership of it, so it must not be freed, unlike the
    // version reply below.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) return -1;
    xcb_xfixes_query_version_reply_t* version = xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr);
    const bool usable = version && version->major_version >= 1;
    std::free(version);
    // The server assigns the extension's first event code at run time, so the sum holds for this
    // connection only.
    return usable ? xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY : -1;
}

} // namespace

X11SelectionWatch::X11SelectionWatch(const QByteArray& prefix, QObject* parent) : QObject(parent) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    connection_ = x11 ? x11->connection() : nullptr;
    if (!connection_) return;
    selectionNotify_ = selectionNotifyCode(connection_);
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int number = 0; screen.rem; xcb_screen_next(&screen), ++number) {
        const xcb_atom_t selection = x11Atom(connection_, prefix + QByteArray::number(number));
        selections_.push_back(selection);
        if (selectionNotify_ >= 0) {
            // The last two masks cover an owner that goes without giving the selection up, because
            // its window was destroyed or its connection closed.
            xcb_xfixes_select_selection_input(connection_, screen.data->root, selection,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        }
    }
    xcb_flush(connection_);
    // Read after the events are selected: a change before this read shows in its result, and a
    // later one brings an event. The other order would leave a gap.
    owned_ = anySelectionOwned();
    if (selectionNotify_ >= 0) QCoreApplication::instance()->installNativeEventFilter(this);
}

X11SelectionWatch::~X11SelectionWatch() {
    if (connection_ && selectionNotify_ >= 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11SelectionWatch::anySelectionOwned() const {
    std::vector<xcb_get_selection_owner_cookie_t> cookies;
    // The questions all go out before the first reply is awaited, so three screens cost about one
    // round trip instead of three.
    for (const xcb_atom_t selection : selections_) cookies.push_back(xcb_get_selection_owner(connection_, selection));
    bool owned = false;
    for (const auto& cookie : cookies) {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(connection_, cookie, nullptr);
        // The loop goes on after an owner is found, because the remaining replies still have to be
        // collected and freed.
        owned = owned || (reply && reply->owner != XCB_WINDOW_NONE);
        std::free(reply);
    }
    return owned;
}

bool X11SelectionWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client and is masked off: 215 and 87 both compare
    // as 87.
    if ((event->response_type & 0x7F) != selectionNotify_) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (std::find(selections_.begin(), selections_.end(), notify->selection) == selections_.end()) return false;
    // Another screen's manager may still run: ask again rather than trust this one event. The event
    // may be Qt's too (it follows some selections itself), so it goes on.
    recheck();
    return false;
}

void X11SelectionWatch::recheck() {
    if (!connection_) return;
    const bool now = anySelectionOwned();
    if (now != owned_) {
        // Stored before the signal, since slots read owned() again, as TrayHostWatch does through
        // present().
        owned_ = now;
        Q_EMIT ownedChanged(now);
    }
}

} // namespace kivo

#include "moc_x11_selection_watch.cpp"

#include "shell/x11_pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace kivo {

namespace {

// A point in the server's pixels in the interface's coordinates. Qt keeps each screen's top left
// corner where the server has it and scales the rest of the screen about it.
QPoint interfacePoint(QPoint pixel) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const double ratio = screen->devicePixelRatio();
        const QRect pixels(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize());
        if (pixels.contains(pixel)) {
            const QPointF offset = QPointF(pixel - logical.topLeft()) / ratio;
            return logical.topLeft() + offset.toPoint();
        }
    }
    return pixel;
}

class PointerQuery {
public:
    PointerQuery(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {}

    QPoint position() {
        if (pending_) collect();
        if (!known_) known_ = QCursor::pos(); // the first answer, before any reply can have come
        if (!pending_) {
            // Sent with the frame the avatars are about to draw, which Qt writes to the server
            // anyway: no write of its own.
            pending_ = xcb_query_pointer(connection_, root_).sequence;
        }
        return *known_;
    }

private:
    void collect() {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(connection_, *pending_, &reply, &error)) {
            // Still on its way, or never written if nothing was drawn since: the last position
            // stands, and no second question is sent meanwhile.
            xcb_flush(connection_);
            return;
        }
        pending_.reset();
        if (const auto* pointer = static_cast<const xcb_query_pointer_reply_t*>(reply)) {
            known_ = interfacePoint(QPoint(pointer->root_x, pointer->root_y));
        }
        std::free(reply);
        std::free(error);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::optional<unsigned int> pending_;
    std::optional<QPoint> known_;
};

} // namespace

ScreenPointer::Source x11PointerSource() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return {};
    auto query = std::make_shared<PointerQuery>(connection, screen->root);
    return [query] { return query->position(); };
}

} // namespace kivo

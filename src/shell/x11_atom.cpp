/*
 * Interns an atom with one blocking round trip per call, so a caller that needs it often should
 * keep the result.
 */
#include "shell/x11_atom.h"

#include <cstdlib>

namespace kivo {

xcb_atom_t x11Atom(xcb_connection_t* connection, const QByteArray& name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The reply belongs to the caller; freeing null is allowed.
    std::free(reply);
    return value;
}

} // namespace kivo

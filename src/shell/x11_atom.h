#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

namespace kivo {

// The server's atom for `name`, made if it does not exist yet; XCB_ATOM_NONE when the server does
// not answer.
xcb_atom_t x11Atom(xcb_connection_t* connection, const QByteArray& name);

} // namespace kivo

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kivo {

// Where the tray's popover opens beside `anchor`: the tray icon, or a point where the pointer was
// when the desktop does not say where its icon is (a StatusNotifierItem tray). Centred on it, below
// it or, when the anchor lies in the screen's lower half (a bottom panel), above it, and kept on the
// screen's free area. Placed again with the same anchor whenever its size changes, the popover keeps
// the edge that faces the anchor where it was.
QPoint popoverPosition(const QRect& anchor, const QSize& popover, const QRect& availableScreen);

} // namespace kivo

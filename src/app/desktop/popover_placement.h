#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kivo {

// Where the tray's popover opens: centred under the tray icon (over it when the panel is at the
// bottom of the screen), kept on the screen; in the screen's top right corner when the desktop does
// not say where its icon is.
QPoint popoverPosition(const QRect& trayIcon, const QSize& popover, const QRect& availableScreen);

} // namespace kivo

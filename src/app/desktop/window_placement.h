#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace kivo {

// What a window manager adds around a window: a title bar above it and thin borders. Allowed for
// when a window is placed, so that its frame too stays on the screen.
inline constexpr QMargins windowFrame{4, 32, 4, 4};

// Where a window opens the first time on a screen whose free area (the screen less its panels) is
// `available`: at the size it asks for, made smaller where the screen cannot hold that with its
// frame but never below its minimum, centred in the free area. The rectangle is the window's own,
// inside its frame. A window whose minimum is larger than the free area starts at the area's
// top left, so that its title bar stays reachable.
QRect firstPlacement(QSize wanted, QSize minimum, const QRect& available);

} // namespace kivo

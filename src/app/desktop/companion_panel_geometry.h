#pragma once

#include <QPoint>
#include <QRect>
#include <QVariant>

#include <optional>

namespace kivo {

// The desktop mascot's window is a square of this many points.
inline constexpr int companionPanelSize = 88;

// Where the mascot starts on a screen (its full geometry, panel bars included): its window's top-left
// corner 2 points in from the right and bottom edges. Without a screen, (100, 100).
QPoint companionDefaultOrigin(const std::optional<QRect>& screen);

// Keeps a window of `width` points reachable on the screen: up to half of it past the left, right and
// top edges, never past the bottom edge. Without a screen the point is returned unchanged.
QPoint clampCompanionOrigin(QPoint point, int width, const std::optional<QRect>& screen);

// The saved origin from its two stored values. The store is a text file the user may edit: a value
// that is missing, not a finite number or outside a window coordinate's range means no saved origin.
std::optional<QPoint> companionOriginFrom(const QVariant& x, const QVariant& y);

} // namespace kivo

#pragma once

#include <QPoint>
#include <QRect>
#include <QVariant>

#include <optional>

namespace kivo {

// The desktop mascot's window is a square of this many points.
inline constexpr int companionPanelSize = 88;

// A screen as the mascot sees it: its whole geometry and the part the desktop's panels leave free
// (the work area).
struct CompanionScreen {
    QRect geometry;
    QRect workArea;
};

// Where the mascot starts on a screen: its window 2 points in from the right edge of the work area,
// clear of a panel there, and 120 above its bottom edge, clear of the bottom bar of a maximised
// window (on a screen too short for that, 2 points below the work area's top). Without a screen,
// (100, 100).
QPoint companionDefaultOrigin(const std::optional<CompanionScreen>& screen);

// Keeps a window of `width` points reachable and clear of the panels: inside the work area, except
// that up to half of it may pass the left, right and top edges where no panel lies between the work
// area and the screen's edge; never past the bottom of the work area. Without a screen the point is
// returned unchanged.
QPoint clampCompanionOrigin(QPoint point, int width, const std::optional<CompanionScreen>& screen);

// How far from its right edge a window keeps its controls so that the mascot, which floats above
// every window, covers none of them: when the mascot overlaps the window and stands against its
// right edge (within its own width of it: its corner on a maximised window, and where a user leaves
// it beside a window), the width from the mascot's left edge to that edge and a small gap; 0 when it
// stands elsewhere or does not show (an empty rectangle), and never more than a third of the window.
int companionRightKeepOut(const QRect& window, const QRect& mascot);

// The saved origin from its two stored values. The store is a text file the user may edit: a value
// that is missing, not a finite number or outside a window coordinate's range means no saved origin.
std::optional<QPoint> companionOriginFrom(const QVariant& x, const QVariant& y);

} // namespace kivo

#pragma once

#include <QImage>
#include <QRegion>

// The outline of a drawn picture as a window shape. An X11 desktop without a compositing manager
// shows a translucent window's pixels as they are, a transparent one black, so a window that relies
// on blending is cut to what it draws instead: the pixels covered at least half, as X11 shapes are
// all or nothing.
namespace kivo::SilhouetteRegion {

// Alpha at or above which a pixel belongs to the outline.
inline constexpr int halfCovered = 128;

// The pixels of `coverage` whose alpha is at least `threshold`, in its pixel coordinates: one
// rectangle per run of such pixels, rows with the same runs joined into one band. Any format with
// alpha; an image without an alpha channel is covered everywhere.
QRegion fromAlpha(const QImage& coverage, int threshold = halfCovered);

// The number of pixels that lie in one region and not the other.
qint64 differingPixels(const QRegion& a, const QRegion& b);

// Whether a window shaped to `shown` should be shaped again to `drawn` at once: when more than a
// few pixels differ. A pixel or two along the edge (a breath, a lean by a fraction of a degree) is
// left for a later, larger change or for the settling reshape, so a gently moving picture does
// not reshape its window on every frame.
bool worthReshaping(const QRegion& shown, const QRegion& drawn);

} // namespace kivo::SilhouetteRegion

#pragma once

// A soft shadow cast by whatever an avatar frame draws: its alpha blurred, in one colour. A shadow of
// a few points' blur carries no fine detail, so it is blurred at a fraction of the frame's resolution
// and stretched back by the scene graph, which keeps it a small share of the frame's own cost.

#include <QColor>
#include <QImage>

namespace kivo {

struct SilhouetteShadow {
    // Premultiplied, in the shadow's colour and opacity; empty when nothing casts a shadow.
    QImage image;
    // The picture covers the frame grown by `margin` device pixels on every side (the blur spreads
    // past the frame's edge), each of its pixels `step` × `step` of the frame's.
    int step = 1;
    int margin = 0;
};

// `blurRadius` in the frame's pixels; `color`'s alpha is the shadow's opacity.
SilhouetteShadow silhouetteShadow(const QImage& frame, const QColor& color, double blurRadius);

} // namespace kivo

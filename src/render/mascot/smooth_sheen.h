#pragma once

// The smooth shading's sheen: the shadow that darkens the volume from the side away from the light
// and the highlight that brightens the lit side, both radial falloffs across the whole volume. They
// are applied to the pixels of a layer that holds the volume alone, so they land on the volume and
// nowhere else, each pixel keeping its coverage.

#include <QImage>
#include <QRect>
#include <QTransform>

namespace kivo {

struct SmoothSheen {
    double lx = 0; // light direction in the avatar's frame, y downwards
    double ly = -1;
    double spread = 1.55;
    double shadow = 0.35;
    double highlight = 1.3;
};

// Shades the pixels of `rect` in `layer` (premultiplied ARGB32) whose centres fall inside the 240-unit
// square around the avatar's grid centre: the black shadow multiplies, then the white highlight is
// laid over, exactly as filling the square with the two radial gradients atop the layer would paint.
// `toLayer` maps the avatar's frame to the layer's pixels.
void applySmoothSheen(QImage& layer, const QRect& rect, const QTransform& toLayer, const SmoothSheen& sheen);

} // namespace kivo

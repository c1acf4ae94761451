#pragma once

// A premultiplied texel image sampled along rows of pixels, as a smoothly transformed texture fill
// samples it: each pixel mixes the four texels around its centre, with weights in 256ths, and past
// the image's edges the texels repeat from its other side. The plastic cap is such a fill over most
// of an avatar's pixels, on every frame.

#include <QImage>
#include <QtGlobal>

namespace kivo {

// A texel coordinate in 65536ths of a texel: stepped along a row in whole numbers, it needs no
// conversion from floating point per pixel, and a right shift floors it.
using TexelFixed = qint64;

TexelFixed texelFixed(double coordinate);

// The texel image along a row of pixels: where pixel 0's centre falls on it, and one pixel on.
struct TexelWalk {
    const QImage& texels; // premultiplied ARGB32
    TexelFixed x;
    TexelFixed y;
    TexelFixed dx;
    TexelFixed dy;

    // The same row walked from pixel `column` on.
    TexelWalk from(int column) const { return {texels, x + column * dx, y + column * dy, dx, dy}; }
    // The premultiplied pixel the texels show at `column`.
    quint32 at(int column) const;
};

// How a row is sampled: with the widest vector instructions the processor has, or with those every
// processor of its kind has. Both give the same pixels.
enum class TexelKernel { widest, portable };

// The pixels the walk shows at columns 0 … count − 1, into `pixels`.
void sampleTexelRow(quint32* pixels, int count, const TexelWalk& walk, TexelKernel kernel = TexelKernel::widest);

} // namespace kivo

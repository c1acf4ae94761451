#pragma once

#include <QImage>

// The one blur of the program: soft shadows and glows are drawn, never computed by a shader effect,
// from the coverage of what casts them. A blur "radius" behaves like a Gaussian whose sigma is half of
// it (at least half a pixel), which is how the interface's shadows have always been measured.
namespace kivo {

// How far the blur of `radius` spreads past an edge: three sigmas, in whole pixels. Past that the
// coverage rounds to nothing.
int blurReach(double radius);

// The alpha channel of `image` blurred: a Format_Alpha8 picture of the same size. Whatever lies
// outside the image counts as transparent, so a shape that should fade out completely needs
// blurReach(radius) of room around it.
QImage alphaBlur(const QImage& image, double radius);

} // namespace kivo

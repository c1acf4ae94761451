#pragma once

#include <QColor>
#include <QImage>

// The two non-separable blend modes QPainter lacks, as the W3C's Compositing and Blending Level 1
// defines them: `hue` takes the source's hue with the backdrop's saturation and luminosity, `color`
// the source's hue and saturation with the backdrop's luminosity. Tinting a drawn folder with them
// keeps its shading, which a plain fill would flatten.
namespace kivo {

enum class BlendMode { hue, color };

// Fills the whole of `image` with `color` (at the colour's own alpha) in `mode`: each pixel becomes
// the blend of the colour with it, weighted by the pixel's alpha against the plain colour, laid over
// the pixel source-over. A transparent pixel thus takes the colour itself; the caller cuts the result
// back to a shape. The image is converted to premultiplied ARGB first.
void fillBlended(QImage& image, const QColor& color, BlendMode mode);

// A colour's luminosity as the two modes weigh it: 0.3 red, 0.59 green and 0.11 blue.
double luminosity(const QColor& color);
// `color` moved to `luminosity` as the two modes move a colour (its hue kept, and its saturation as
// far as the range allows), at its own alpha.
QColor withLuminosity(const QColor& color, double luminosity);

} // namespace kivo

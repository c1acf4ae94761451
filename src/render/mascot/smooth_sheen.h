#pragma once

// The smooth shading's sheen: the shadow that darkens the volume from the side away from the light
// and the highlight that brightens the lit side, both radial falloffs across the whole volume. They
// are applied to the pixels of a layer that holds the volume alone, so they land on the volume and
// nowhere else, each pixel keeping its coverage.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace kivo {

struct SmoothSheen {
    double lx = 0; // light direction in the avatar's frame, y downwards
    double ly = -1;
    double spread = 1.55;
    double shadow = 0.35;
    double highlight = 1.3;
};

// The sheen's two falloffs at every device pixel of an area, each as one of the 256 opacities the
// falloff tables hold. They depend only on where the avatar's frame sits on the device and on the
// light and material, not on the pose's turn, so an avatar that turns, blinks or talks in place shades
// each frame from the same field instead of working out two distances per pixel again.
class SmoothSheenField {
public:
    // Makes the field hold `area` (device pixels) for an avatar's frame mapped to the device by
    // `toDevice` and for `sheen`: kept when it already does, widened when only the area grew.
    void cover(const QRect& area, const QTransform& toDevice, const SmoothSheen& sheen);

    // Shades the pixels of `rect` in `layer` (premultiplied ARGB32), whose pixel (0, 0) lies on the
    // device pixel `origin`; the rect's device pixels must lie in the covered area.
    void apply(QImage& layer, const QRect& rect, const QPoint& origin) const;

private:
    QRect area_;
    QTransform toDevice_;
    SmoothSheen sheen_;
    std::vector<uint16_t> codes_; // per pixel of the area, row by row: the shadow's opacity, the highlight's << 8
};

// Shades the pixels of `rect` in `layer` (premultiplied ARGB32) whose centres fall inside the 240-unit
// square around the avatar's grid centre: the black shadow multiplies, then the white highlight is
// laid over, exactly as filling the square with the two radial gradients atop the layer would paint.
// `toLayer` maps the avatar's frame to the layer's pixels.
void applySmoothSheen(QImage& layer, const QRect& rect, const QTransform& toLayer, const SmoothSheen& sheen);

} // namespace kivo

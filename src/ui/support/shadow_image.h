#pragma once

#include "ui/support/view_picture_provider.h"

#include <QColor>

namespace kivo {

// Soft shadows are pictures, not shader effects: a black rounded rectangle blurred once per corner
// radius and blur radius, then stretched over any card as a nine-patch (BorderImage). Qt 6.4 has no
// effect that draws under the offscreen and software renderers, and this costs one small image.
struct ShadowGeometry {
    int cornerRadius;
    int blurRadius;
    // The blur spreads this far past the rectangle's edge.
    int spread() const;
    // The fixed border of the nine-patch: everything nearer the middle is uniform.
    int border() const;
    int side() const;
};

// The blurred rectangle, opaque in `color` at its centre; the view sets the shadow's opacity.
QImage shadowImage(const ShadowGeometry& geometry, const QColor& color = Qt::black);

// Serves "image://shadow/RADIUS/BLUR" (black) and "image://shadow/RADIUS/BLUR/RRGGBB".
class ShadowProvider : public ViewPictureProvider {
public:
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace kivo

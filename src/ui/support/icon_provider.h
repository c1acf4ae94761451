#pragma once

#include "ui/support/view_picture_provider.h"

namespace kivo {

// Serves "image://icon/SYMBOL?color=%23AARRGGBB": the bootstrap-icons picture for a system symbol
// name (render/icon_names.h), drawn at the requested size in one flat colour, the way the interface
// tints its symbols. With "&shade=1" the colour is shaded lighter towards the top, as a colour's own
// gradient.
class IconProvider : public ViewPictureProvider {
public:
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// The tinted icon for a symbol; a missing or unreadable file draws a filled circle instead of
// nothing.
QImage renderIcon(const QString& symbol, const QColor& color, QSize size, bool shaded = false);

} // namespace kivo

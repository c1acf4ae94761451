#pragma once

#include <QQuickImageProvider>

namespace kivo {

// An image provider of the views' own pictures (symbols, shadows). While the program's first window
// is made, they are drawn on Qt Quick's image thread, beside the making, so that its first frame does
// not wait for them; otherwise where they are asked for, at once, so that a symbol whose colour
// follows the pointer never blinks while its new picture is drawn. Subclasses draw from any thread.
class ViewPictureProvider : public QQuickImageProvider {
public:
    ViewPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    Flags flags() const override;

    // Whether the pictures asked for from now on are drawn on the image thread. Off until told.
    static void drawAside(bool aside);
};

} // namespace kivo

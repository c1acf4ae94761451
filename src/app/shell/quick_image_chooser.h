#pragma once

#include "core/engine/image_chooser.h"

#include <functional>

class QQmlEngine;
class QWindow;

namespace kivo {

// The image panel of the application: the interface's own file dialog, shown over the window the
// caller names, as the folder panel is; the call waits, as a modal panel does, until the user has
// chosen or cancelled.
class QuickImageChooser : public ImageChooser {
public:
    QuickImageChooser(QQmlEngine& engine, std::function<QWindow*()> parentWindow);

    std::optional<FilePath> chooseImage(const ImagePanel& panel) override;

private:
    QQmlEngine& engine_;
    std::function<QWindow*()> parentWindow_;
};

} // namespace kivo

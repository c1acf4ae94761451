#pragma once

#include "core/engine/image_chooser.h"

#include <QDir>

#include <functional>

class QQmlEngine;
class QWindow;

namespace kivo {

// The image panel of the application (ImagePanel.qml, the folder panel picking files), shown over the
// window the caller names; the call waits, as a modal panel does, until the user has chosen or
// cancelled. The panel opens in `home`, and its home button goes back there.
class QuickImageChooser : public ImageChooser {
public:
    QuickImageChooser(QQmlEngine& qml, std::function<QWindow*()> parentWindow,
                      FilePath home = FilePath::absolute(QDir::homePath()));

    std::optional<FilePath> chooseImage(const ImagePanel& panel) override;

private:
    QQmlEngine& qml_;
    std::function<QWindow*()> parentWindow_;
    FilePath home_;
};

} // namespace kivo

#pragma once

#include "core/engine/folder_chooser.h"

#include <functional>

class QQmlEngine;
class QWindow;

namespace kivo {

// The folder panel of the application: the interface's own folder dialog, shown over the main
// window; the call waits, as a modal panel does, until the user has chosen or cancelled.
class QuickFolderChooser : public FolderChooser {
public:
    QuickFolderChooser(QQmlEngine& engine, std::function<QWindow*()> parentWindow);

    std::optional<FilePath> chooseFolder(const FolderPanel& panel) override;

private:
    QQmlEngine& engine_;
    std::function<QWindow*()> parentWindow_;
};

} // namespace kivo

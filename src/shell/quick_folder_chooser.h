#pragma once

#include "core/engine/folder_chooser.h"

#include <QDir>

#include <functional>

class QQmlEngine;
class QWindow;

namespace kivo {

// The folder panel of the application (FolderPanel.qml), shown over the window `parentWindow` names
// when it is asked; the call waits, as a modal panel does, until the user has chosen or cancelled.
// The panel opens in the folder it is asked to open in while that folder is there, else in `home`.
class QuickFolderChooser : public FolderChooser {
public:
    QuickFolderChooser(QQmlEngine& qml, std::function<QWindow*()> parentWindow,
                       FilePath home = FilePath::absolute(QDir::homePath()));

    std::optional<FilePath> chooseFolder(const FolderPanel& panel) override;

    // The window a panel asked for now opens over: the application's window that has the focus (the
    // Settings window, a sheet, the main window), else `fallback`. A dialog of the interface sits in
    // its window's overlay, so over a hidden window it would count as open with nothing on screen
    // and the call would wait for ever.
    static QWindow* focusedWindowOr(QWindow* fallback);

private:
    QQmlEngine& qml_;
    std::function<QWindow*()> parentWindow_;
    FilePath home_;
};

} // namespace kivo

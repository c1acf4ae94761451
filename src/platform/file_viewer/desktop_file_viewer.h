#pragma once

#include "core/engine/file_viewer.h"

#include <QString>
#include <QStringList>

namespace kivo {

// Asks the session's file manager, through its standard bus interface, to open the item's folder
// with the item selected, or to show a folder's contents, and waits for its answer. Where no file
// manager answers (none on the bus, or the bus tool missing), the folder (the item's folder, for an
// item) is opened with the desktop's opener instead; false when that fails too. Files are opened by
// GIO's own launcher, which follows the desktop's type associations, so the user gets the
// application the file manager would start.
class DesktopFileViewer : public FileViewer {
public:
    bool reveal(const FilePath& item) noexcept override;
    bool showFolder(const FilePath& folder) noexcept override;
    // Waits for the launcher, which returns once the application has been started; a launcher still
    // running after 30 s is stopped and counts as a failure.
    bool open(const FilePath& file) noexcept override;

    struct Command {
        QString program;
        QStringList arguments;
    };
    // The bus call that shows the item selected. Arguments are handed over as a list, never through
    // a shell.
    static Command showItemCommand(const FilePath& item);
    // The bus call that shows the folder's contents.
    static Command showFolderCommand(const FilePath& folder);
    // The desktop's opener on a folder, when no file manager answers the bus.
    static Command openFolderCommand(const FilePath& folder);
};

} // namespace kivo

import QtQuick
import Kivo

// The panel in which the user picks one picture file: the application's own panel, picking files,
// over the window that asked for it. The application gives the action's own title to the default
// button, shows its message as the panel's title, and lists the kinds of picture it takes.
FolderPanel {
    objectName: "imagePanel"
    picksFiles: true
}

import QtQuick
import QtQuick.Dialogs

// The panel in which the user picks one picture file. The application gives the action's own title to
// the default button, shows its message as the panel's title, and lists the kinds of picture it takes.
FileDialog {
    objectName: "imagePanel"
    fileMode: FileDialog.OpenFile
    rejectLabel: "Hủy"
}

import QtQuick
import QtQuick.Dialogs

// The panel in which the user picks one folder. The application gives the action's own title to the
// default button and shows the action's message as the panel's title.
FolderDialog {
    objectName: "folderPanel"
    rejectLabel: "Hủy"
}

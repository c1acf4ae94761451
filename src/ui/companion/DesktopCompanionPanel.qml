import QtQuick
import Kivo

// STAND-IN until the desktop mascot is built: the mascot in the screen's bottom right corner, above
// the other windows and out of the taskbar; a click brings the main window up.
Window {
    id: root

    signal clicked()

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    title: "Kivo"
    width: 112
    height: 112
    x: Screen.virtualX + Screen.desktopAvailableWidth - width - 24
    y: Screen.virtualY + Screen.desktopAvailableHeight - height - 24
    color: "transparent"

    KivoMascot {
        anchors.fill: parent
        size: 104
        mood: KivoMascot.Welcoming
    }
    TapHandler {
        onTapped: root.clicked()
    }
}

import QtQuick
import Kivo

// A sheet: a modal window of its own over the window it is declared in (popups cannot leave
// their window). Escape or the window's close button close it and report `dismissed`; the owner
// decides what closing means. Its content is a focus scope that has the focus: the item the content
// marks `focus: true` (a sheet's first field) takes the keys as the sheet opens, and Tab stays inside
// the sheet's own window.
Window {
    id: root

    default property alias content: body.data
    // Whether Escape closes the sheet; a sheet whose controls wait for something turns it off.
    property bool escapeCloses: true
    // The most height the screen leaves a window, less room for its frame and the desktop's panels:
    // a sheet is never made taller, and scrolls what does not fit. The desktop's height alone is
    // that of all screens together, which on screens stacked one above another is taller than the
    // screen the sheet opens on.
    readonly property real availableHeight: Math.max(240, Math.min(Screen.height, Screen.desktopAvailableHeight) - 64)

    // While it holds, Escape and the window's close button leave the sheet open and report
    // `closeHeld` instead: the owner asks before it lets the sheet go.
    property bool holdsClose: false

    signal dismissed()
    signal closeHeld()

    width: 640
    height: 560
    flags: Qt.Dialog
    modality: Qt.WindowModal
    color: KivoPalette.canvas

    onClosing: closeEvent => {
        if (root.holdsClose) {
            closeEvent.accepted = false
            root.closeHeld()
        } else {
            root.dismissed()
        }
    }

    FocusScope {
        id: body
        anchors.fill: parent
        focus: true
    }
    KivoFocusReveal {}
    Shortcut {
        sequence: "Esc"
        enabled: root.escapeCloses
        onActivated: root.close()
    }
}

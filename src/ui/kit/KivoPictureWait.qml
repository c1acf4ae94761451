import QtQuick
import Kivo

// Laid over a sheet while a picture the user chose is read: the controls under it get no click,
// wheel turn, hover or key (a click made meanwhile lands on nothing, not on a control once the
// picture is in), and a moment later it says which picture it waits for. Only Escape passes, to the
// sheet, which may still be closed. Fills its parent; declare it last, above the controls.
//
// The panel the picture was chosen in closes under the pointer, so the second click of a double
// click on its "Mở" would land on the control below however quickly a small picture is in: input
// stays taken for a double click's time after the wait begins, unseen once the picture is in.
Item {
    id: root

    property bool waiting: false
    // How long input stays taken at least; the desktop's double-click time.
    property int holdMs: Platform.doubleClickInterval
    readonly property bool holding: waiting || hold.running
    // The name of the picture's file; empty for a picture without one (dropped bytes).
    property string fileName: ""
    // The item that had the keys before the wait, given them back after it.
    property Item focusBefore: null
    // The veil is drawn only for a wait long enough to see: a small picture is read before it would be.
    property bool veiled: false

    objectName: "pictureWait"
    anchors.fill: parent
    z: 1000
    visible: holding

    onWaitingChanged: {
        veiled = false
        if (waiting) {
            hold.restart()
            veilDelay.restart()
        } else {
            veilDelay.stop()
        }
    }
    onHoldingChanged: {
        if (holding) {
            focusBefore = Window.activeFocusItem
            catcher.forceActiveFocus()
        } else {
            if (focusBefore && catcher.activeFocus)
                focusBefore.forceActiveFocus()
            focusBefore = null
        }
    }

    Timer {
        id: veilDelay
        interval: 150
        onTriggered: root.veiled = true
    }
    Timer {
        id: hold
        interval: root.holdMs
    }

    MouseArea {
        id: catcher
        objectName: "pictureWaitCatcher"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        cursorShape: Qt.BusyCursor
        onWheel: wheel => wheel.accepted = true
        // A double click not taken here goes on to what lies below: the second click of a double
        // click on the panel's "Mở" pressed the button under it.
        onDoubleClicked: mouse => mouse.accepted = true
        // Keys the sheet's own shortcuts would take (Return saves) come here first, and stay.
        Keys.onShortcutOverride: event => event.accepted = event.key !== Qt.Key_Escape
        Keys.onPressed: event => event.accepted = event.key !== Qt.Key_Escape
        Keys.onReleased: event => event.accepted = event.key !== Qt.Key_Escape
    }

    Rectangle {
        anchors.fill: parent
        color: KivoPalette.withAlpha(KivoPalette.canvas, 0.72)
        opacity: root.waiting && root.veiled ? 1 : 0

        Behavior on opacity {
            enabled: !Platform.reduceMotion
            NumberAnimation { duration: 160 }
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, row.implicitWidth + 36)
            height: row.implicitHeight + 24
            radius: 14
            color: KivoPalette.canvas
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.1)

            Row {
                id: row
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 36)
                spacing: 8

                KivoBusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    running: root.waiting && root.veiled
                    padding: 0
                }
                Text {
                    objectName: "pictureWaitText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 420)
                    text: root.fileName !== "" ? "Đang đọc ảnh “" + NameElision.whole(root.fileName) + "”…" : "Đang đọc ảnh…"
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.caption(Font.Bold)
                    elide: Text.ElideMiddle
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}

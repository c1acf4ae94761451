import QtQuick
import QtQuick.Templates as T
import Kivo

// A check box with its title on the trailing side. It shows `checked` as the caller gives it and
// never ticks itself: a click, or Space while it has the focus, asks for the other state through
// `toggleRequested`, and the box follows once the caller's flag has changed:
//     KivoCheckBox {
//         text: "Đã lưu trữ"
//         checked: page.showArchived
//         onToggleRequested: checked => page.showArchived = checked
//     }
// The whole control is at least 28 × 28, an easy target. The title is its accessible name; a box
// without a title needs an Accessible.name of its own.
T.CheckBox {
    id: root

    // The state the user asked for.
    signal toggleRequested(bool checked)

    implicitWidth: Math.max(28, text !== "" ? implicitContentWidth : implicitIndicatorWidth)
    implicitHeight: Math.max(28, implicitIndicatorHeight, implicitContentHeight)
    padding: 0
    spacing: 8
    opacity: enabled ? 1 : 0.45
    Accessible.name: text
    // The box keeps its state; the request goes to the caller.
    nextCheckState: function() {
        root.toggleRequested(root.checkState !== Qt.Checked)
        return root.checkState
    }

    indicator: Rectangle {
        objectName: "box"
        x: root.text !== "" ? 0 : (root.width - width) / 2
        y: (root.height - height) / 2
        implicitWidth: 16
        implicitHeight: 16
        radius: 4.5
        color: root.checked ? KivoPalette.accent : "white"
        border.width: root.checked ? 0 : 1
        border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.3)

        Behavior on color {
            enabled: !Platform.reduceMotion
            ColorAnimation { duration: Motion.pressMs }
        }

        KivoSymbol {
            objectName: "tick"
            anchors.centerIn: parent
            name: "checkmark"
            color: "white"
            size: 12
            visible: root.checked
        }
        KivoFocusRing {
            shown: root.visualFocus
            shapeRadius: parent.radius
        }
    }

    contentItem: Text {
        leftPadding: root.text !== "" ? root.indicator.width + root.spacing : 0
        text: root.text
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.plain(13)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: root.text !== ""
    }
}

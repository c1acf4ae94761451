import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// A modal alert over the window: title, message and one button. Escape closes it as the button
// does; `closed` follows every way of closing.
T.Popup {
    id: root

    property string title
    property string message
    property string buttonText

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 340
    // Templates leave the size to the style.
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    modal: true
    focus: true
    padding: 22
    closePolicy: T.Popup.CloseOnEscape

    T.Overlay.modal: Rectangle {
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.18)
    }

    background: Item {
        KivoShadow {
            anchors.fill: parent
            radius: 18
            blur: 16
            offsetY: 8
            strength: 0.07
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: KivoPalette.card
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.07)
        }
    }

    contentItem: ColumnLayout {
        spacing: 10

        Text {
            objectName: "alertTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.rounded(15, Font.Bold)
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "alertMessage"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
            wrapMode: Text.Wrap
            visible: text !== ""
        }
        KivoPrimaryButton {
            objectName: "alertButton"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 6
            text: root.buttonText
            onClicked: root.close()
        }
    }
}

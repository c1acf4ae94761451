pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The companion stage's colour row: the companion's own colour, the swatches and the colour well.
// It only reports a pick; the stage stores it.
RowLayout {
    id: root

    required property var hexes
    property string customColor
    property color stageColor

    // A chip or a swatch picked: its text, empty for the companion's own colour.
    signal colorChosen(string text)
    // A colour picked in the colour well.
    signal wellColorChosen(color picked)

    spacing: 8

    Text {
        text: "Đổi màu:"
        textFormat: Text.PlainText
        color: KivoPalette.ink
        font: KivoFonts.plain(11, Font.Bold)
    }
    KivoPressButton {
        id: ownColor
        objectName: "ownColorChip"

        readonly property bool chosen: root.customColor === ""

        Accessible.name: "Gốc"
        onClicked: root.colorChosen("")

        contentItem: ownFace

        Rectangle {
            id: ownFace
            objectName: "ownColorFace"
            implicitWidth: ownLabel.implicitWidth + 14
            implicitHeight: ownLabel.implicitHeight + 6
            radius: height / 2
            color: ownColor.chosen ? KivoPalette.withAlpha(KivoPalette.accent, 0.18)
                                   : KivoPalette.withAlpha(KivoPalette.primary, 0.05)
            border.width: ownColor.chosen ? 1 : 0
            border.color: KivoPalette.accent

            Text {
                id: ownLabel
                objectName: "ownColorLabel"
                anchors.centerIn: parent
                text: "Gốc"
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.plain(10, ownColor.chosen ? Font.Bold : Font.Medium)
            }
        }
        KivoToolTip { text: "Dùng màu gốc của nhân vật" }
    }
    Repeater {
        model: root.hexes

        delegate: CompanionSwatch {
            required property string modelData
            hex: modelData
            chosen: root.customColor.toLowerCase() === modelData.toLowerCase()
            onClicked: root.colorChosen(modelData)
        }
    }
    KivoPressButton {
        objectName: "colorWell"
        Accessible.name: "Chọn màu bất kỳ từ bảng màu"
        onClicked: {
            colorDialog.selectedColor = root.stageColor
            colorDialog.open()
        }

        contentItem: Rectangle {
            implicitWidth: 22
            implicitHeight: 22
            radius: 5
            color: "white"
            border.width: 0.8
            border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.2)

            Rectangle {
                objectName: "wellColor"
                anchors.fill: parent
                anchors.margins: 3
                radius: 3
                color: root.stageColor
            }
        }
        KivoToolTip { text: "Chọn màu bất kỳ từ bảng màu" }
    }

    KivoColorDialog {
        id: colorDialog
        objectName: "colorDialog"
        // The opacity is offered; it is dropped when the colour is stored.
        showAlpha: true
        onAccepted: root.wellColorChosen(selectedColor)
    }
}

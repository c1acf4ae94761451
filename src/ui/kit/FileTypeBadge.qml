import QtQuick
import Kivo

// A file extension in the colours of its kind, never wrapped or shrunk.
Rectangle {
    id: root

    property string fileExtension
    readonly property fileTypeColors colors: FileTypes.colors(fileExtension)
    readonly property string text: FileTypes.badgeText(fileExtension)

    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 8
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: colors.fill
    border.width: 1
    border.color: KivoPalette.withAlpha(colors.ink, 0.13)
    Accessible.role: Accessible.StaticText
    Accessible.name: "Loại tệp " + fileExtension

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: root.colors.ink
        font: KivoFonts.rounded(10, Font.Bold, 0.3)
    }
}

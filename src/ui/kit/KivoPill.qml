import QtQuick
import Kivo

// A status capsule: optional symbol and title on the tone's colour at 12%. It takes the text
// colour of its surroundings (`color`).
Rectangle {
    id: root

    property string title
    property string symbol
    property int tone: CalmTone.Violet
    property color foreground: KivoPalette.primary

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    radius: height / 2
    color: KivoPalette.withAlpha(CalmTone.color(tone), 0.12)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        KivoSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            color: root.foreground
            size: 11
            visible: root.symbol !== ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            color: root.foreground
            font: KivoFonts.rounded(11, Font.DemiBold)
        }
    }
}

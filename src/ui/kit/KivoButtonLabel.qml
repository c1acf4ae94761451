import QtQuick
import Kivo

// A button's title with its optional symbol, in the rounded design.
Row {
    id: root

    property string text
    property string symbol
    property color color: KivoPalette.primary
    property real fontSize: 13
    property int fontWeight: Font.DemiBold

    spacing: 6

    KivoSymbol {
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbol
        color: root.color
        size: root.fontSize + 1
        visible: root.symbol !== ""
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        color: root.color
        font: KivoFonts.rounded(root.fontSize, root.fontWeight)
        visible: root.text !== ""
    }
}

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
    // A small progress indicator in the symbol's place while the button's work runs.
    property bool busy: false

    spacing: 6

    KivoBusyIndicator {
        anchors.verticalCenter: parent.verticalCenter
        size: root.fontSize + 1
        padding: 0
        running: root.busy
    }
    KivoSymbol {
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbol
        color: root.color
        size: root.fontSize + 1
        visible: root.symbol !== "" && !root.busy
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

import QtQuick
import Kivo

// A button's title with its optional symbol, in the rounded design. Given less room than it needs
// (`maximumWidth`), the title ends in an ellipsis rather than spill out of its button.
Row {
    id: root

    property string text
    property string symbol
    property color color: KivoPalette.primary
    property real fontSize: 13
    property int fontWeight: Font.DemiBold
    // A small progress indicator in the symbol's place while the button's work runs.
    property bool busy: false
    property real maximumWidth: Infinity
    // The width the symbol and the whole title take.
    readonly property real naturalWidth: {
        const parts = []
        if (busy)
            parts.push(busyItem.implicitWidth)
        if (symbol !== "" && !busy)
            parts.push(symbolItem.implicitWidth)
        if (text !== "")
            parts.push(title.implicitWidth)
        return parts.reduce((sum, part) => sum + part, 0) + Math.max(0, parts.length - 1) * spacing
    }

    spacing: 6

    KivoBusyIndicator {
        id: busyItem
        anchors.verticalCenter: parent.verticalCenter
        size: root.fontSize + 1
        padding: 0
        running: root.busy
    }
    KivoSymbol {
        id: symbolItem
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbol
        color: root.color
        size: root.fontSize + 1
        visible: root.symbol !== "" && !root.busy
    }
    Text {
        id: title
        objectName: "buttonTitle"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, Math.max(0, root.maximumWidth - (root.naturalWidth - implicitWidth)))
        elide: Text.ElideRight
        text: root.text
        textFormat: Text.PlainText
        color: root.color
        font: KivoFonts.rounded(root.fontSize, root.fontWeight)
        visible: root.text !== ""
    }
}

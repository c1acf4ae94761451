import QtQuick
import QtQuick.Templates as T
import Kivo

// A button of the window's toolbar: symbol and title on a quiet capsule, with an optional tooltip.
T.AbstractButton {
    id: root

    property color foreground: KivoPalette.primary
    property real fontSize: 12
    property int fontWeight: Font.Medium
    property string toolTip

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(30, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 11
    rightPadding: 11
    topPadding: 6
    bottomPadding: 6
    opacity: enabled ? 1 : 0.45
    Accessible.name: text
    Accessible.description: toolTip

    background: Rectangle {
        radius: height / 2
        color: root.down ? KivoPalette.withAlpha(KivoPalette.accent, 0.14)
                         : root.hovered && root.enabled ? KivoPalette.withAlpha(KivoPalette.accent, 0.08) : "white"
        border.width: 1
        border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.12)
    }
    contentItem: KivoButtonLabel {
        text: root.text
        symbol: root.icon.name
        color: root.foreground
        fontSize: root.fontSize
        fontWeight: root.fontWeight
    }

    KivoToolTip {
        text: root.toolTip
    }
    KivoFocusRing {
        shown: root.visualFocus
        shapeRadius: root.height / 2
    }
}

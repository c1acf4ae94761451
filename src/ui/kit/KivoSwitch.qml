import QtQuick
import QtQuick.Templates as T
import Kivo

// An on/off switch with its title on the leading side, the capsule on the trailing side. The title
// takes the switch's `font`.
T.Switch {
    id: root

    implicitWidth: implicitContentWidth + implicitIndicatorWidth + spacing
    implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight)
    padding: 0
    spacing: 12
    font: KivoFonts.plain(13)
    opacity: enabled ? 1 : 0.45
    Accessible.name: text

    indicator: Rectangle {
        x: root.width - width
        y: (root.height - height) / 2
        implicitWidth: 38
        implicitHeight: 22
        radius: height / 2
        color: root.checked ? KivoPalette.accent : KivoPalette.withAlpha(KivoPalette.gray, 0.3)

        Behavior on color {
            enabled: !Platform.reduceMotion
            ColorAnimation { duration: Motion.pressMs }
        }

        Rectangle {
            objectName: "knob"
            x: root.checked ? parent.width - width - 2 : 2
            y: 2
            width: parent.height - 4
            height: width
            radius: width / 2
            color: "white"
            border.width: 1
            border.color: KivoPalette.withAlpha("black", 0.06)

            Behavior on x {
                enabled: !Platform.reduceMotion
                KivoSpring { spring: Motion.hover }
            }
        }
        KivoFocusRing {
            shown: root.visualFocus
            shapeRadius: parent.radius
        }
    }

    contentItem: Text {
        rightPadding: root.indicator.width + root.spacing
        text: root.text
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: root.font
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}

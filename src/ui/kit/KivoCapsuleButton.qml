import QtQuick
import QtQuick.Templates as T
import Kivo

// The shared body of the capsule buttons (primary, soft, adaptive pill, trash pill): a title and
// optional symbol on a capsule. The buttons differ only in the values below.
T.AbstractButton {
    id: root

    property string symbol
    // Shows a progress indicator in the symbol's place.
    property bool busy: false
    property real fontSize: 13
    property int fontWeight: Font.DemiBold
    property real capsuleHorizontalPadding: 16
    property real capsuleVerticalPadding: 10
    property real minimumHeight: 44
    // True: the capsule itself is at least minimumHeight tall. False: the capsule hugs the padded
    // label and the button only reserves minimumHeight of layout around it.
    property bool capsuleFillsMinimumHeight: true
    property color textColor: KivoPalette.accent
    property color fillColor: "transparent"
    property color outlineColor: "transparent"
    property real disabledOpacity: 0.45
    property real pressedScale: 0.97
    property int pressAnimationMs: 0
    property bool growsOnHover: false

    readonly property Item capsule: face

    implicitWidth: face.implicitWidth
    implicitHeight: Math.max(minimumHeight, face.implicitHeight)
    padding: 0
    background: null
    opacity: enabled ? 1 : disabledOpacity
    transform: [hover.zoom, hover.shift]
    Accessible.name: text

    contentItem: body

    Item {
        id: body

        implicitWidth: face.implicitWidth
        implicitHeight: face.implicitHeight

        Rectangle {
            id: face

            readonly property real labelHeight: label.implicitHeight + 2 * root.capsuleVerticalPadding

            implicitWidth: label.naturalWidth + 2 * root.capsuleHorizontalPadding
            implicitHeight: root.capsuleFillsMinimumHeight ? Math.max(root.minimumHeight, labelHeight) : labelHeight
            width: parent.width
            height: root.capsuleFillsMinimumHeight ? parent.height : labelHeight
            anchors.centerIn: parent
            radius: height / 2
            color: root.fillColor
            border.width: root.outlineColor.a > 0 ? 1 : 0
            border.color: root.outlineColor
            scale: root.pressed && !Platform.reduceMotion ? root.pressedScale : 1

            Behavior on scale {
                enabled: !Platform.reduceMotion && root.pressAnimationMs > 0
                NumberAnimation { duration: root.pressAnimationMs; easing.type: Easing.OutQuad }
            }

            KivoButtonLabel {
                id: label
                anchors.centerIn: parent
                maximumWidth: face.width - 2 * root.capsuleHorizontalPadding
                text: root.text
                symbol: root.symbol
                busy: root.busy
                color: root.textColor
                fontSize: root.fontSize
                fontWeight: root.fontWeight
            }
        }
    }

    KivoFocusRing {
        parent: face
        shown: root.visualFocus
        shapeRadius: face.radius
    }

    KivoInteraction {
        id: hover
        enabled: root.growsOnHover
        hoverScale: 1.025
        lift: 1
    }
}

import QtQuick
import QtQuick.Templates as T
import Kivo

// A plain button whose own content shrinks a little while pressed. It adds no colour or shape, only
// the focus ring round its frame, with the corners of `focusRadius`.
T.AbstractButton {
    id: root

    property real pressScale: root.pressed && !Platform.reduceMotion ? 0.97 : 1
    property real focusRadius: 8

    padding: 0
    background: null
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    Behavior on pressScale {
        enabled: !Platform.reduceMotion
        NumberAnimation { duration: Motion.pressMs; easing.type: Easing.OutQuad }
    }
    Binding {
        target: root.contentItem
        property: "scale"
        value: root.pressScale
    }
    KivoFocusRing {
        shown: root.visualFocus
        shapeRadius: root.focusRadius
    }
}

import QtQuick
import Kivo

// The keyboard's focus on a control: a solid accent outline a few points outside the control's
// shape, the colour the text fields take while they are typed in. Controls show it while they have
// the focus from the keyboard (Tab, Shift+Tab, arrows inside a group) and never after a click, so the
// pointer's user sees nothing new. Every focusable control of the kit has one, round its frame or,
// given as `parent`, round the part that draws its shape:
//     KivoFocusRing { shown: root.visualFocus; parent: face; shapeRadius: face.radius }
Rectangle {
    required property bool shown
    // The radius of the shape the ring goes round; the ring's own adds the gap.
    property real shapeRadius: 8
    // How far outside the shape the ring is drawn.
    readonly property real gap: 3

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap
    z: 100
    radius: shapeRadius + gap
    color: "transparent"
    border.width: 2
    border.color: KivoPalette.accent
    visible: shown
    Accessible.ignored: true
}

import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Kivo

// A small circular progress indicator: a turning arc while running, nothing otherwise. Under
// reduced motion the arc stands still, and so does it wherever nobody can see it turn: in a window
// that is hidden or minimised, or in a part of a page that is not shown. A turning arc nobody sees
// would keep the interface's animation clock waking sixty times a second.
T.BusyIndicator {
    id: root

    property real size: 18
    readonly property bool turning: running && visible && Window.visibility !== Window.Hidden
                                    && Window.visibility !== Window.Minimized && !Platform.reduceMotion

    implicitWidth: size + leftPadding + rightPadding
    implicitHeight: size + topPadding + bottomPadding
    padding: 6
    visible: running
    Accessible.name: "Đang xử lý"

    contentItem: Item {
        implicitWidth: root.size
        implicitHeight: root.size

        Shape {
            anchors.fill: parent
            antialiasing: true

            ShapePath {
                strokeColor: KivoPalette.withAlpha(KivoPalette.accent, 0.85)
                strokeWidth: 2.2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap

                PathAngleArc {
                    centerX: root.size / 2
                    centerY: root.size / 2
                    radiusX: root.size / 2 - 1.5
                    radiusY: root.size / 2 - 1.5
                    startAngle: -90
                    sweepAngle: 270
                }
            }

            // A plain animation, not an Animator: an Animator is run by its window's drawing, and the
            // interface's animation clock ticks for it until the window has drawn it to its end;
            // in a window that is never drawn, that is forever.
            NumberAnimation on rotation {
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
                running: root.turning
            }
        }
    }
}

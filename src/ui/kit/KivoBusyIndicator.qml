import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Kivo

// A small circular progress indicator: a turning arc while running, nothing otherwise. Under
// reduced motion the arc stands still.
T.BusyIndicator {
    id: root

    property real size: 18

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

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
                running: root.running && root.visible && !Platform.reduceMotion
            }
        }
    }
}

import QtQuick
import QtQuick.Shapes
import Kivo

// The palette gradient, mint to aqua from the top-leading to the bottom-trailing corner, in a
// rectangle with optional rounded corners.
Shape {
    id: root

    property real radius: 0
    readonly property real corner: Math.min(radius, width / 2, height / 2)

    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: root.width
            y2: root.height
            GradientStop { position: 0; color: KivoPalette.gradientStart }
            GradientStop { position: 1; color: KivoPalette.gradientEnd }
        }
        startX: root.corner
        startY: 0
        PathLine { x: root.width - root.corner; y: 0 }
        PathArc { x: root.width; y: root.corner; radiusX: root.corner; radiusY: root.corner }
        PathLine { x: root.width; y: root.height - root.corner }
        PathArc { x: root.width - root.corner; y: root.height; radiusX: root.corner; radiusY: root.corner }
        PathLine { x: root.corner; y: root.height }
        PathArc { x: 0; y: root.height - root.corner; radiusX: root.corner; radiusY: root.corner }
        PathLine { x: 0; y: root.corner }
        PathArc { x: root.corner; y: 0; radiusX: root.corner; radiusY: root.corner }
    }
}

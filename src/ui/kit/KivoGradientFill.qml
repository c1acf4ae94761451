import QtQuick
import QtQuick.Shapes
import Kivo

// A gradient from the top-leading to the bottom-trailing corner, its colours evenly spaced, in a
// rectangle with optional rounded corners. The palette gradient, mint to aqua, unless given others.
Shape {
    id: root

    property real radius: 0
    // Two or more colours, first at the top-leading corner.
    property var stops: [KivoPalette.gradientStart, KivoPalette.gradientEnd]
    readonly property real corner: Math.min(radius, width / 2, height / 2)

    // A gradient's stops are objects of their own: made again whenever the colours change.
    function rebuildStops() {
        const colors = root.stops
        const last = Math.max(1, colors.length - 1)
        for (let i = 0; i < fill.stops.length; ++i)
            fill.stops[i].destroy()
        fill.stops = colors.map((color, i) => stopComponent.createObject(fill, { position: i / last, color: color }))
    }

    onStopsChanged: rebuildStops()
    Component.onCompleted: rebuildStops()

    Component {
        id: stopComponent
        GradientStop {}
    }

    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillGradient: LinearGradient {
            id: fill
            x1: 0
            y1: 0
            x2: root.width
            y2: root.height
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

import QtQml

// The arc a file flies along from `startX` to `endX`: up first, then down into its target, tilting
// forward as it goes. Only `progress` is animated, so every frame lies on the arc, and a spring that
// overshoots carries the file a little past the landing point along the same curve. The element is
// turned by `angle` about its own top-left corner, then moved by (x, y).
QtObject {
    property real progress: 0
    property real startX: 0
    property real endX: 0

    readonly property real x: startX + progress * (endX - startX)
    readonly property real y: -100 * progress * (1 - progress) + 24 * progress - 4
    // Radians, positive clockwise on screen.
    readonly property real angle: 0.6 * progress - 0.2
    readonly property real degrees: angle * 180 / Math.PI
}

import QtQuick
import Kivo

// The hover effect of tiles and buttons: while the pointer is over an enabled item it grows by
// `hoverScale` about its centre and rises by `lift`, with the hover spring. Never under reduced
// motion. Put it inside the item and give the item `transform: [hover.zoom, hover.shift]`.
HoverHandler {
    id: root

    property real hoverScale: 1.02
    property real lift: 1
    readonly property bool active: hovered && target !== null && target.enabled && !Platform.reduceMotion

    readonly property Scale zoom: Scale {
        origin.x: root.target ? root.target.width / 2 : 0
        origin.y: root.target ? root.target.height / 2 : 0
        xScale: root.active ? root.hoverScale : 1
        yScale: xScale

        Behavior on xScale {
            enabled: !Platform.reduceMotion
            KivoSpring { spring: Motion.hover }
        }
    }

    readonly property Translate shift: Translate {
        y: root.active ? -root.lift : 0

        Behavior on y {
            enabled: !Platform.reduceMotion
            KivoSpring { spring: Motion.hover }
        }
    }
}

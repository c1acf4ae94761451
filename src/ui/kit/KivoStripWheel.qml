import QtQuick
import Kivo

// Scrolls a sideways strip (`flickable`: chips in one row) by the ordinary wheel as well as by a
// sideways turn: a mouse wheel turns only up and down, and a strip that followed a sideways turn
// alone could not be moved with it at all. The handler takes every turn over the strip, so it
// follows a touchpad's sideways swipe itself too.
WheelHandler {
    id: root

    required property Flickable flickable
    // Points scrolled per notch of a mouse wheel.
    property real step: 48

    // The strip moved because the user turned the wheel.
    signal scrolled()

    target: null
    onWheel: event => {
        const pixels = event.pixelDelta.x !== 0 || event.pixelDelta.y !== 0
        const turn = pixels ? event.pixelDelta : Qt.point(event.angleDelta.x / 120 * root.step,
                                                          event.angleDelta.y / 120 * root.step)
        const delta = Math.abs(turn.x) > Math.abs(turn.y) ? turn.x : turn.y
        const view = root.flickable
        // A list's content may start before 0 (its header) and keep margins at its ends.
        const start = view.originX - view.leftMargin
        const end = Math.max(start, view.originX + view.contentWidth + view.rightMargin - view.width)
        const next = Math.max(start, Math.min(end, view.contentX - delta))
        if (next !== view.contentX) {
            view.contentX = next
            root.scrolled()
        }
    }
}

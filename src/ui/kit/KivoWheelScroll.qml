import QtQuick
import Kivo

// Scrolls `flickable` by the wheel and the touchpad. For a scroll area that is not dragged, so that
// a drag started inside it (a card thrown across the page) is never taken over by the scrolling. A
// wheel turn the area cannot follow (it is at its end) goes on to the area around it.
WheelHandler {
    id: root

    required property Flickable flickable
    // Points scrolled per notch of a mouse wheel.
    property real step: 48

    // The area moved because the user turned the wheel.
    signal scrolled()

    target: null
    orientation: Qt.Vertical
    onWheel: (event) => {
        const view = root.flickable
        const delta = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * root.step
        const bottom = Math.max(0, view.contentHeight - view.height)
        const next = Math.max(0, Math.min(bottom, view.contentY - delta))
        if (next === view.contentY) {
            event.accepted = false
            return
        }
        view.contentY = next
        root.scrolled()
    }
}

import QtQuick
import Kivo

// Scrolls `flickable` by the wheel and the touchpad. For a scroll area that is not dragged, so that
// a drag started inside it (a card thrown across the page) is never taken over by the scrolling. A
// wheel turn the area cannot follow (it is at its end, or has nothing to scroll) goes on to `outer`,
// the wheel of the area around it: the handler takes the turn whether it uses it or not, so the
// area around would never see it otherwise.
WheelHandler {
    id: root

    required property Flickable flickable
    // Points scrolled per notch of a mouse wheel.
    property real step: 48
    property KivoWheelScroll outer: null

    // The area moved because the user turned the wheel.
    signal scrolled()

    // Scrolls by `delta` points (positive towards the top), or has `outer` do it when this area is
    // at that end; false when neither moved.
    function scrollBy(delta: real): bool {
        const view = root.flickable
        const bottom = Math.max(0, view.contentHeight - view.height)
        const next = Math.max(0, Math.min(bottom, view.contentY - delta))
        if (next === view.contentY)
            return root.outer !== null && root.outer.scrollBy(delta)
        view.contentY = next
        root.scrolled()
        return true
    }

    target: null
    orientation: Qt.Vertical
    onWheel: (event) => {
        const delta = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * root.step
        event.accepted = root.scrollBy(delta)
    }
}

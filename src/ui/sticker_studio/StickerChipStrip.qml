import QtQuick
import QtQuick.Layouts
import Kivo

// A row of the side panel's chips or swatches that scrolls sideways without a bar, by a drag or the
// mouse wheel.
Flickable {
    id: strip

    default property alias chips: chipsRow.data
    property alias gap: chipsRow.spacing

    Layout.fillWidth: true
    implicitHeight: chipsRow.implicitHeight + 4
    // A little room at both ends, so that the first and the last chip's outline is never cut.
    contentWidth: chipsRow.implicitWidth + 2 * chipsRow.x
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chipsRow
        x: 2
        y: 2
        spacing: 6
    }

    // A mouse wheel turns the strip sideways.
    WheelHandler {
        target: null
        onWheel: event => {
            const delta = event.pixelDelta.x !== 0 ? event.pixelDelta.x
                        : event.pixelDelta.y !== 0 ? event.pixelDelta.y
                        : (event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y) / 120 * 40
            const end = Math.max(0, strip.contentWidth - strip.width)
            strip.contentX = Math.max(0, Math.min(end, strip.contentX - delta))
        }
    }

    // Scrolls so that `chip` is in view.
    function reveal(chip: Item) {
        const end = Math.max(0, contentWidth - width)
        const left = chipsRow.x + chip.x
        if (left < contentX)
            contentX = Math.max(0, left - 8)
        else if (left + chip.width > contentX + width)
            contentX = Math.min(end, left + chip.width - width + 8)
    }
}

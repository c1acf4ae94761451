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
    contentWidth: chipsRow.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chipsRow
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
        if (chip.x < contentX)
            contentX = Math.max(0, chip.x - 8)
        else if (chip.x + chip.width > contentX + width)
            contentX = Math.min(end, chip.x + chip.width - width + 8)
    }
}

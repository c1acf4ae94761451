import QtQuick
import Kivo

// A chosen card flying from the deck into its folder tile: a small white tile with the file's
// picture rises on an arc, turns, shrinks and lands about 540 ms after it appeared. Each flight is
// a view of its own: one taken away before it lands never reports a landing. Under reduced motion
// it lands at once and is never seen.
Item {
    id: root

    // The flight: its id, start and end (points of this item's parent) and picture, if it has one.
    required property sortingFlight flight
    required property SortingFlights flights
    property bool reduceMotion: Platform.reduceMotion
    // Runs the flight as it appears; a preview turns it off to show one moment of it.
    property bool running: true
    property real progress: 0

    // The card has landed; reported once.
    signal finished()

    readonly property sortingFlightFrame frame: root.flights.frame(root.flight.start, root.flight.end, root.progress,
                                                                   root.reduceMotion)

    objectName: "flightView"
    anchors.fill: parent
    enabled: false
    Accessible.ignored: true

    // Taken away: the timeline stops, and nothing lands.
    function cancel() {
        landNow.stop()
        wait.stop()
        travel.stop()
        landing.stop()
    }

    Component.onCompleted: {
        if (!root.running)
            return
        if (root.reduceMotion)
            landNow.start()
        else
            wait.start()
    }
    Component.onDestruction: root.cancel()

    // Under reduced motion the card lands as soon as whoever made the view listens.
    Timer {
        id: landNow
        interval: 0
        onTriggered: root.finished()
    }
    Timer {
        id: wait
        interval: 20
        onTriggered: {
            travel.start()
            landing.start()
        }
    }
    NumberAnimation {
        id: travel
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 480
        easing.type: Easing.InOutQuad
    }
    Timer {
        id: landing
        interval: 520
        onTriggered: root.finished()
    }

    Item {
        id: tile
        objectName: "flightTile"
        x: root.frame.x - width / 2
        y: root.frame.y - height / 2
        width: 70
        height: 82
        rotation: root.frame.rotation
        scale: root.frame.scale
        opacity: root.frame.opacity

        KivoShadow {
            anchors.fill: parent
            radius: 12
            blur: 8
            offsetY: 4
            color: KivoPalette.accent
            strength: 0.25
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "white"
            border.width: 2
            border.color: KivoPalette.accent
        }
        KivoRoundedImage {
            id: picture
            objectName: "flightImage"
            anchors.fill: parent
            anchors.margins: 8
            visible: root.flight.hasImage
        }
        Binding {
            target: picture
            property: "image"
            value: root.flight.image
            when: root.flight.hasImage
        }
        KivoSymbol {
            objectName: "flightSymbol"
            anchors.centerIn: parent
            visible: !root.flight.hasImage
            name: "doc.text.fill"
            color: KivoPalette.accent
            size: Math.min(tile.width, tile.height) - 16
        }
    }
}

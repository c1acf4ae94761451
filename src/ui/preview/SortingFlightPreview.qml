import QtQuick
import Kivo
import Kivo.preview

// The sorting page side by side with a card half-way from the deck into the first folder tile: the
// flight held at progress 0.5, 90 points above the straight line, turned 4° and at 65 % of its size.
Item {
    id: root

    implicitWidth: 1000
    implicitHeight: 760

    OverviewView {
        id: page
        anchors.fill: parent
        viewModel: PreviewFixtures.sortingScene("suggested")
        defaults: PreviewFixtures.desktop.defaults
    }

    Timer {
        running: true
        interval: 120
        onTriggered: {
            const state = page.page
            state.measure()
            const deck = root.find(page, "deckCard")
            const shelf = root.find(page, "folderViewport")
            const tile = shelf.tileFrames(page)[0]
            const from = deck.mapToItem(page, deck.width / 2, deck.height / 2)
            const end = Qt.point(tile.rect.x + tile.rect.width / 2, tile.rect.y + tile.rect.height / 2)
            const flight = PreviewFixtures.sortingFlight(from, end, tile.id)
            flightComponent.createObject(root.find(page, "flightLayer"), { flight: flight, flights: state.flights })
        }
    }
    Component {
        id: flightComponent
        SortingFlightView {
            running: false
            progress: 0.5
        }
    }

    function find(item: Item, name: string): Item {
        const queue = [item]
        while (queue.length > 0) {
            const next = queue.shift()
            if (next.objectName === name)
                return next
            for (let index = 0; index < next.children.length; ++index)
                queue.push(next.children[index])
        }
        return null
    }
}

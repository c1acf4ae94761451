pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// The four queue pills: which confidence group the deck shows, each with its number of waiting
// files. A click, on the chosen pill too, brings that group's postponed files back.
Flickable {
    id: root

    required property SortingPlaygroundState page

    objectName: "queuePills"
    implicitHeight: pills.implicitHeight + 6
    contentWidth: pills.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: pills
        y: 3
        spacing: 8

        // Four pills that stay while their titles change, so a click never lands on one being replaced.
        Repeater {
            model: 4

            delegate: ProjectColorPill {
                required property int index
                readonly property var group: root.page.pills[index]

                objectName: "pill " + group.filter
                title: group.title
                symbol: group.symbol
                color: KivoPalette[group.color]
                selected: group.selected
                compact: false
                onClicked: root.page.choosePill(group.filter)
            }
        }
    }
}

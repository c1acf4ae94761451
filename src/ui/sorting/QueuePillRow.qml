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

        Repeater {
            model: root.page.pills

            delegate: ProjectColorPill {
                required property var modelData

                objectName: "pill " + modelData.filter
                title: modelData.title
                symbol: modelData.symbol
                color: KivoPalette[modelData.color]
                selected: modelData.selected
                compact: false
                onClicked: root.page.choosePill(modelData.filter)
            }
        }
    }
}

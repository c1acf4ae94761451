pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// The four queue pills: which confidence group the deck shows, each with its number of waiting
// files. A click, on the chosen pill too, brings that group's postponed files back.
Flickable {
    id: root

    required property SortingPills pills

    objectName: "queuePills"
    implicitHeight: row.implicitHeight + 6
    contentWidth: row.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row
        y: 3
        spacing: 8

        // Four pills that stay while their titles change, so a click never lands on one being replaced.
        Repeater {
            model: root.pills.rows

            delegate: ProjectColorPill {
                id: pill

                required title
                required symbol
                required selected
                required property string filter
                // A palette name.
                required property string tone

                objectName: "pill " + filter
                color: KivoPalette[tone]
                compact: false
                onClicked: root.pills.choose(pill.filter)
            }
        }
    }
}

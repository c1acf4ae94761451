pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the folder shelf is built: the shelf's projects by name; a click sends the top card
// there. Disabled while the view model works.
CalmSurface {
    id: root

    required property SortingPlaygroundState page
    property bool busy: false

    // Each tile's frame in `target`'s coordinates: {id, rect}.
    function tileFrames(target: Item): var {
        const frames = []
        for (let index = 0; index < tiles.count; ++index) {
            const tile = tiles.itemAt(index) as ProjectColorPill
            if (tile)
                frames.push({ id: tile.projectId, rect: tile.mapToItem(target, 0, 0, tile.width, tile.height) })
        }
        return frames
    }

    objectName: "folderViewport"
    padding: 12

    contentItem: Flickable {
        clip: true
        contentHeight: list.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: list
            width: parent.width
            spacing: 8

            Repeater {
                id: tiles
                model: root.page.projects

                delegate: ProjectColorPill {
                    required property string id
                    required property string name
                    required property string folderColor
                    readonly property string projectId: id

                    width: list.width
                    title: name
                    symbol: "folder.fill"
                    color: ProjectColors.display(folderColor)
                    compact: true
                    enabled: !root.busy
                    onClicked: root.page.choose(projectId)
                }
            }
        }
    }
}

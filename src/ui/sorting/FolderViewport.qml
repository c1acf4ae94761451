pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// STAND-IN until the folder shelf is built: the shelf's projects by name; a click sends the top card
// there. Disabled while the view model works.
Item {
    id: root

    required property SortingPlaygroundState page
    property bool busy: false

    // Each tile's frame in `target`'s coordinates: {id, rect}.
    function tileFrames(target: Item): var {
        const frames = []
        for (let index = 0; index < tiles.count; ++index) {
            const tile = tiles.itemAt(index) as ProjectColorPill
            if (tile)
                frames.push({ id: tile.objectName, rect: tile.mapToItem(target, 0, 0, tile.width, tile.height) })
        }
        return frames
    }

    objectName: "folderViewport"
    implicitHeight: 160

    CalmSurface {
        anchors.fill: parent
    }
    Flickable {
        anchors.fill: parent
        anchors.margins: 12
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

                // Named after its project's id, which the frames are keyed by.
                delegate: ProjectColorPill {
                    required property string id
                    required property string name
                    required property string folderColor

                    objectName: id
                    width: list.width
                    title: name
                    symbol: "folder.fill"
                    color: ProjectColors.display(folderColor)
                    compact: true
                    enabled: !root.busy
                    onClicked: root.page.choose(objectName)
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Kivo
import Kivo.preview

// The folder shelf twice: a card held over the "Menu Quán Gió" tile (targeted: open folder, tinted,
// tilted and grown; plain under --reduce-motion but for the tilt and growth), and one held over the
// trash target ("Thả để xóa").
Item {
    id: root

    implicitWidth: 960
    implicitHeight: 520

    KivoPage {
        anchors.fill: parent
    }

    component Scene: Item {
        id: scene

        // What the card is held over: "tile" (the second row's first) or "trash".
        property string over

        // That place, in the shelf's own coordinates.
        function hold(): point {
            if (over === "trash") {
                const trash = shelf.trashFrame(shelf)
                return Qt.point(trash.x + trash.width / 2, trash.y + 20)
            }
            const tile = shelf.tileFrames(shelf).find((frame) => frame.rect.y > 150)
            return Qt.point(tile.rect.x + 20, tile.rect.y + 20)
        }

        width: 440
        height: 480

        SortingPage {
            id: state
            viewModel: PreviewFixtures.sortingScene("manyProjects")
            reduceMotion: Platform.reduceMotion
            viewportSize: Qt.size(root.width, root.height)
            onMeasure: {
                state.clearFolderFrames()
                for (const frame of shelf.tileFrames(root))
                    state.setFolderFrame(frame.id, frame.rect)
                state.setShelfBounds(shelf.frame(root))
                state.setTrashBounds(shelf.trashFrame(root))
            }
        }
        FolderViewport {
            id: shelf
            anchors.fill: parent
            shelf: state.shelf
            trash: state.trash
            reduceMotion: state.reduceMotion
        }
        Timer {
            running: true
            interval: 80
            onTriggered: state.card.updateHover(shelf.mapToItem(root, scene.hold()))
        }
    }

    Row {
        x: 20
        y: 20
        spacing: 40

        Scene {
            over: "tile"
        }
        Scene {
            over: "trash"
        }
    }
}

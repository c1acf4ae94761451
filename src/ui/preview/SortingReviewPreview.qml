pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo
import Kivo.preview

// The review tray twice: two staged moves, the first with a name typed but not yet applied
// ("Áp dụng tên"), the second blocked by a file of its name (the list scrolled to its end); and the undo of those two moves, whose
// rows have no name editor and whose button reads "Hoàn tác 2 tệp".
Item {
    id: root

    implicitWidth: 660
    implicitHeight: 640

    KivoPage {
        anchors.fill: parent
    }

    component Scene: ReviewTray {
        id: scene

        property string scene
        readonly property KivoViewModel viewModel: PreviewFixtures.sortingScene(scene.scene)

        Layout.fillWidth: true
        quickMove: viewModel.quickMove
        busy: viewModel.busy
        review: scene.page.review
        readonly property SortingPage page: SortingPage {
            viewModel: scene.viewModel
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 24

        Scene {
            id: moves
            scene: "tray"
        }
        Scene {
            scene: "undoTray"
        }
        Item {
            Layout.fillHeight: true
        }
    }

    Timer {
        running: true
        interval: 80
        onTriggered: {
            const field = root.find(moves, "reviewNameField")
            if (field)
                field.text = "Lumen_final_duyet.png"
            scroll.start()
        }
    }
    // Once the button has made its row taller: far enough down for the blocked row's check.
    Timer {
        id: scroll
        interval: 80
        onTriggered: {
            const list = root.find(moves, "trayList")
            list.positionViewAtEnd()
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

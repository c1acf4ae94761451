import QtQuick
import Kivo
import Kivo.preview

// The sorting page after a quick move: its result with the undo, an error of the flow, the trashed
// file to put back, and the engine's problems in the open checks.
OverviewView {
    id: root

    implicitWidth: 900
    implicitHeight: 900
    viewModel: PreviewFixtures.sortingScene("notices")
    defaults: PreviewFixtures.desktop.defaults

    Component.onCompleted: {
        const checks = root.findChild("checksDisclosure")
        if (checks)
            checks.expanded = true
    }
    function findChild(name: string): Item {
        const queue = [root]
        while (queue.length > 0) {
            const item = queue.shift()
            if (item.objectName === name)
                return item
            for (let index = 0; index < item.children.length; ++index)
                queue.push(item.children[index])
        }
        return null
    }
}

import QtQuick
import Kivo
import Kivo.preview

// Preview 6: the history page over the sample journal, its newest batch open on a moved file, a
// skipped one and a failed one with its error, the paths of the failed one shown.
HistoryView {
    id: view

    implicitWidth: 760
    implicitHeight: 760
    viewModel: PreviewFixtures.historyScene("sample")
    defaults: PreviewFixtures.desktop.defaults

    function descendant(item, name) {
        for (let at = 0; at < item.children.length; ++at) {
            const child = item.children[at]
            if (child.objectName === name)
                return child
            const found = descendant(child, name)
            if (found)
                return found
        }
        return null
    }

    Timer {
        running: true
        interval: 1
        onTriggered: {
            const batch = view.descendant(view, "batchList").itemAtIndex(0)
            batch.expanded = true
            Qt.callLater(() => {
                const rows = batch.entries.rows
                view.descendant(batch, "entry-" + rows.get(rows.count - 1).id).showPaths = true
            })
        }
    }
}

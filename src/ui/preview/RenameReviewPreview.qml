pragma ComponentBehavior: Bound
import QtQuick
import Kivo
import Kivo.preview

// The rename sheet's content for a moved file of the sample journal, its purpose and detail typed so
// that the preview shows a structured name.
Item {
    id: root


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

    implicitWidth: 620
    implicitHeight: sheet.implicitHeight

    HistoryPageState {
        id: historyPage
        viewModel: PreviewFixtures.historyScene("sample")
    }
    // The newest batch's first move, which put a file into the Lumen project.
    HistoryBatchEntries {
        id: renames
        history: historyPage
        batchId: historyPage.newestUndoable
        limit: 1
        open: true
    }
    Column {
        id: sheet
        width: root.width

        Repeater {
            model: renames.rows

            delegate: RenameReview {
                width: sheet.width
                viewModel: historyPage.viewModel
                history: historyPage.viewModel.history
            }
        }
    }
    // After the sheet has filled its parts.
    Timer {
        running: true
        interval: 1
        onTriggered: {
            root.descendant(sheet, "purposeField").text = "Poster"
            root.descendant(sheet, "detailField").text = "A2"
        }
    }
}

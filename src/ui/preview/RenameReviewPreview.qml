pragma ComponentBehavior: Bound
import QtQuick
import Kivo
import Kivo.preview

// The rename sheet's content for a moved file of the sample journal, its purpose and detail typed so
// that the preview shows a structured name.
Item {
    id: root

    // The newest batch's moves; the first moved a file into the Lumen project.
    readonly property var renames: history.newestUndoable !== "" ? history.entries(history.newestUndoable, 50) : []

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
        id: history
        viewModel: PreviewFixtures.historyScene("sample")
    }
    Column {
        id: sheet
        width: root.width

        Repeater {
            model: root.renames.length > 0 ? [root.renames[0].entry] : []

            delegate: RenameReview {
                required property var modelData
                width: sheet.width
                viewModel: history.viewModel
                entry: modelData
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

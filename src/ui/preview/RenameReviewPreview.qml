import QtQuick
import Kivo

// The rename sheet's content for a renamed file of the sample journal, its detail changed so that the
// preview shows a new structured name.
Item {
    id: root

    // The newest batch but one holds the two renames.
    readonly property var renames: history.batches.count > 1 ? history.entries(history.batches.get(1).id, 50) : []

    implicitWidth: 620
    implicitHeight: sheet.implicitHeight

    HistoryPageState {
        id: history
        viewModel: PreviewFixtures.historyScene("sample")
    }
    Loader {
        id: sheet
        width: root.width
        active: root.renames.length > 0

        sourceComponent: RenameReview {
            viewModel: history.viewModel
            entry: root.renames[0].entry
        }
    }
    // After the sheet has filled its parts.
    Timer {
        running: true
        interval: 1
        onTriggered: {
            const fields = sheet.item.contentItem.children[2].children
            for (let at = 0; at < fields.length; ++at) {
                if (fields[at].objectName === "detailField")
                    fields[at].text = "A2"
            }
        }
    }
}

import QtQuick
import Kivo

// The rename sheet's content for a renamed file of the sample journal, its detail changed so that the
// preview shows a new structured name.
Item {
    id: root

    implicitWidth: 620
    implicitHeight: review.implicitHeight

    HistoryPageState {
        id: history
        viewModel: PreviewFixtures.historyScene("sample")
    }
    RenameReview {
        id: review
        width: root.width
        viewModel: history.viewModel
        // The newest batch but one holds the two renames.
        entry: history.entries(history.batches.get(1).id, 50)[0].entry
    }
    // After the sheet has filled its parts.
    Timer {
        running: true
        interval: 1
        onTriggered: {
            for (const field of review.contentItem.children[2].children) {
                if (field.objectName === "detailField")
                    field.text = "A2"
            }
        }
    }
}

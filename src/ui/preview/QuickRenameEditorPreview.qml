import QtQuick
import QtQuick.Layouts
import Kivo
import Kivo.preview

// The rename editor of a file without a project (the project chips) in the full layout, and of a
// file with its project in the compact layout of the studio's preview panel.
Item {
    id: root

    readonly property KivoViewModel sample: PreviewFixtures.sortingScene("suggested")
    readonly property SortingPage sorting: state

    implicitWidth: 560
    implicitHeight: 360

    KivoPage {
        anchors.fill: parent
    }
    SortingPage {
        id: state
        viewModel: root.sample
    }
    ColumnLayout {
        x: 20
        y: 20
        width: 520
        spacing: 20

        QuickRenameEditor {
            Layout.fillWidth: true
            viewModel: root.sample
            file: state.card.topRecord
            sortingCategory: state.card.category
        }
        QuickRenameEditor {
            Layout.preferredWidth: 360
            viewModel: root.sample
            file: state.card.topRecord
            projectID: state.card.suggestedId
            compact: true
        }
    }
}

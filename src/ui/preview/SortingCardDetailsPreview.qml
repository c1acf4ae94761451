import QtQuick
import Kivo
import Kivo.preview

// The card stage alone: the card with its details open and the sub-folder field editing, the rename
// row open under it.
Item {
    id: root

    implicitWidth: 580
    implicitHeight: 820

    KivoPage {
        anchors.fill: parent
    }
    SortingPage {
        id: state
        viewModel: PreviewFixtures.sortingScene("suggested")
        viewportSize: Qt.size(root.width, root.height)
    }
    SortingCardStage {
        id: stage
        x: 20
        y: 20
        width: 540
        card: state.card
        subfolder: state.subfolder
        viewModel: state.viewModel
        // The scene stages no moves.
        hasOperations: false
        reduceMotion: state.reduceMotion
        viewportHeight: state.viewportSize.height
        space: root
        Component.onCompleted: {
            stage.deckCard.showDetails = true
            state.subfolder.startSubfolder()
            state.card.showRename = true
        }
    }
}

import QtQuick
import Kivo
import Kivo.preview

// The card stage alone, its card held 60 points to the right: the hint "CHỌN DỰ ÁN", turned 2°.
Item {
    id: root

    implicitWidth: 580
    implicitHeight: 720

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
        Component.onCompleted: stage.deckCard.dragX = 60
    }
}

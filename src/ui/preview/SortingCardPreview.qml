import QtQuick
import Kivo
import Kivo.preview

// The sorting page, wide: the card stage beside the shelf, a project suggested for the top card.
OverviewView {
    implicitWidth: 1000
    implicitHeight: 820
    viewModel: PreviewFixtures.sortingScene("suggested")
    defaults: PreviewFixtures.desktop.defaults
}

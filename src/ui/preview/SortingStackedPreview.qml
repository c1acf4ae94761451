import QtQuick
import Kivo
import Kivo.preview

// The sorting page, narrow: the shelf above the card stage, no project suggested for the top card,
// so the stage shows the hint to drag it.
OverviewView {
    implicitWidth: 480
    implicitHeight: 1000
    viewModel: PreviewFixtures.sortingScene("")
    defaults: PreviewFixtures.desktop.defaults
}

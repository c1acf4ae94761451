import QtQuick
import Kivo
import Kivo.preview

// Preview 1: the overview page over the sample, wide enough for the card stage beside the shelf.
OverviewView {
    implicitWidth: 1040
    implicitHeight: 800
    viewModel: PreviewFixtures.model()
    defaults: PreviewFixtures.desktop.defaults
}

import QtQuick
import Kivo
import Kivo.preview

// Preview 3: the match page over the sample, narrow: the shelf above the card stage.
MatchView {
    implicitWidth: 500
    implicitHeight: 800
    viewModel: PreviewFixtures.model()
    defaults: PreviewFixtures.desktop.defaults
}

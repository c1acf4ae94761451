import QtQuick
import Kivo

// Preview 3: the match page over the sample.
MatchView {
    implicitWidth: 700
    implicitHeight: 560
    viewModel: PreviewFixtures.model()
}

import QtQuick
import Kivo

// Preview 1: the overview page over the sample.
OverviewView {
    implicitWidth: 700
    implicitHeight: 520
    viewModel: PreviewFixtures.model()
}

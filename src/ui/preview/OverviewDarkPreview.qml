import QtQuick
import Kivo
import Kivo.preview

// Preview 2: the overview page where the desktop prefers a dark scheme. The interface keeps its one
// light palette whatever the desktop prefers, which is what this preview shows.
OverviewView {
    implicitWidth: 700
    implicitHeight: 520
    viewModel: PreviewFixtures.model()
    defaults: PreviewFixtures.desktop.defaults
}

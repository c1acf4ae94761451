import QtQuick
import Kivo

// Preview 5: the projects page over the sample.
ProjectsView {
    implicitWidth: 760
    implicitHeight: 580
    viewModel: PreviewFixtures.model()
}

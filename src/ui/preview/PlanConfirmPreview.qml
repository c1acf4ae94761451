import QtQuick
import Kivo
import Kivo.preview

// The plan sheet with its confirmation open, over a plan whose every check passed.
PlanView {
    id: root

    implicitWidth: 720
    implicitHeight: 560
    viewModel: PreviewFixtures.planScene("clean")
    reviewFeature: viewModel.review

    // Once the window shows, so that the alert finds its overlay.
    Timer {
        running: true
        interval: 1
        onTriggered: root.confirm()
    }
}

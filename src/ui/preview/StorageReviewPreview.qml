import QtQuick
import Kivo
import Kivo.preview

// The review of Kivo's private ZIP stages over the sample's measurement: a stage with its ZIP and
// an empty one, then the two it keeps with their sizes and why, as the sheet's 610 × 480 frame shows
// them.
Rectangle {
    id: root

    readonly property KivoViewModel viewModel: PreviewFixtures.storageReviewModel()
    readonly property AppStorageFeature appStorage: viewModel.appStorage

    implicitWidth: 610
    implicitHeight: 480
    color: KivoPalette.canvas

    AppStorageCleanupReviewContent {
        anchors.fill: parent
        anchors.margins: 24
        appStorage: root.appStorage
        onlineAI: root.viewModel.onlineAI
        busy: root.viewModel.busy
        planId: root.appStorage.reviewId
    }
}

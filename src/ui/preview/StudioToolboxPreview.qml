import QtQuick
import Kivo

// The studio page with its toolbox open over the current tool.
StudioView {
    implicitWidth: 920
    implicitHeight: 720
    viewModel: PreviewFixtures.studioScene()
    Component.onCompleted: pageState.showsTools = true
}
